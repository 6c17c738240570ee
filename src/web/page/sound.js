// The sound of firing: a short click for every firing of a paced run, through
// Web Audio, as the desktop program clicks through its loudspeaker. Which
// firings are heard is the Session's to say (takeFiringsHeard); this plays
// them.
//
// The page takes its steps in slices, a few at a time, so a click played
// when its slice has run would fall on the slice's beat, not the firing's.
// Each click is scheduled instead at its step's place in model time, on the
// audio clock: a firing `k` steps after the run's first heard one sounds
// k / (steps per second) seconds after it, a little behind the run (the
// slices' lag) so that none falls in the past. A run held up (a busy page,
// a hidden tab), a new speed or a new run starts the count again from the
// firing at hand.

// How far behind the run the clicks sound: more than a slice's wait, little
// enough that no listener relates a click to the wrong firing.
const LAG_S = 0.05;
// A click due further ahead than this means the run fell behind its pace.
const AHEAD_S = 0.5;

export class FiringSound {
  // clickSamples(sampleRate): the click as a Float32Array of samples.
  constructor(clickSamples) {
    this.clickSamples = clickSamples;
    this.context = null;
    this.click = null;
    this.anchor = null;
  }

  // Makes the audio output, where the browser lets a page have one only
  // after the user did something: called from a click or a key.
  wake() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!this.context) {
      // A browser without an output to give (none, or too many pages
      // playing) leaves the page silent, nothing else.
      try {
        const context = new Context();
        const samples = this.clickSamples(context.sampleRate);
        this.click = context.createBuffer(1, Math.max(1, samples.length), context.sampleRate);
        this.click.copyToChannel(samples, 0);
        this.context = context;
      } catch {
        return;
      }
    }
    if (this.context.state === "suspended") this.context.resume().catch(() => {});
  }

  // The clicks count from the next firing again (a run begins, the speed changes).
  restart() { this.anchor = null; }

  // The firings heard since the last call, at stepsPerSecond of the run.
  play(steps, stepsPerSecond) {
    if (!steps.length || stepsPerSecond <= 0) return;
    // Without an output that plays (none made yet, or the browser holds it),
    // the firings pass unheard rather than sound together later.
    if (!this.context || this.context.state !== "running") { this.anchor = null; return; }
    const now = this.context.currentTime;
    for (const step of steps) {
      let at = this.anchor ? this.anchor.time + (step - this.anchor.step) / this.anchor.rate : -Infinity;
      if (!this.anchor || this.anchor.rate !== stepsPerSecond || at < now || at > now + AHEAD_S) {
        this.anchor = { step, time: now + LAG_S, rate: stepsPerSecond };
        at = this.anchor.time;
      }
      const source = this.context.createBufferSource();
      source.buffer = this.click;
      source.connect(this.context.destination);
      source.start(at);
    }
  }
}
