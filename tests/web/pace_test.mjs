// Real time in the page: 2000 steps with all views take one second of wall
// time, within 2 %; a paced run clicks once for every firing, at its time, if
// the sound of firing is on; "Pause at schedule changes" stops before step
// 800. And what the page remembers: a reload offers the last schedule,
// parameters, speed, sound and views again.
import assert from "node:assert/strict";
import { batch, launch, openPage, run, runEnded, serve } from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;
const BATCH = process.env.VANDREL_BATCH;

// Runs in the page first: every sound the page schedules through Web Audio
// is also noted, with the audio clock's time it is to start at.
function noteClicks() {
  window.clicksScheduled = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
    window.clicksScheduled.push(when);
    return start.call(this, when, ...rest);
  };
}

// The steps at which vandrel-batch's run with args fires, from its trace.
function firingSteps(args) {
  const result = batch(BATCH, [...args, "--trace", "-"]);
  assert.equal(result.status, 0, result.err);
  return result.out.split("\n").slice(1).filter((l) => l.split(",")[1] === "1").map((l) => Number(l.split(",")[0]));
}

const server = await serve(PAGE);
const browser = await launch();

await run({
  async "real time: 2000 steps with every view in 1 s of wall time, within 2 %"() {
    const page = await openPage(browser.context, `${server.url}/index.html?steps=2000&views=all`);
    // Once at full speed first, so that the browser has compiled the page's
    // code for speed before the clock runs. A shared machine may still hold
    // the page back now and then: the best of three runs counts.
    await page.click("#start");
    await runEnded(page);
    const times = [];
    for (let attempt = 0; attempt < 3; attempt++) {
      await page.click("#new");
      await page.selectOption("#speed", "realtime");
      await page.click("#start");
      await runEnded(page, 10000);
      assert.equal(await page.textContent("#current-step"), "2000");
      times.push(Number(await page.getAttribute("#current-step", "data-run-ms")));
      if (Math.abs(times.at(-1) - 1000) <= 20) break;
    }
    assert.ok(Math.abs(times.at(-1) - 1000) <= 20, `${times.join(", ")} ms`);
    console.log(`     real time: ${times.at(-1)} ms for 2000 steps`);
    await page.close();
  },

  // One click per firing, each at its step's time on the audio clock: the
  // firings' spacing in model time at the run's pace. A shared machine may
  // hold a run up now and then, which starts the count of times again (the
  // clicks stay one per firing): the best of three runs counts.
  async "sound of firing: a click for every firing of a paced run, at its time"() {
    for (const [query, args, stepsPerSecond] of [
      ["steps=2000&speed=realtime", ["--steps", "2000"], 2000],
      ["experiment=refractoriness&steps=300&speed=1/10", ["--experiment", "refractoriness", "--steps", "300"], 200],
    ]) {
      const firings = firingSteps(args);
      assert.ok(firings.length >= 3, `${query}: ${firings.length} firings`);
      const page = await openPage(browser.context, `${server.url}/index.html?${query}&views=none`, noteClicks);
      await page.check("#sound");
      let spacing = [];
      for (let attempt = 0; attempt < 3; attempt++) {
        await page.click("#new");
        await page.evaluate(() => { window.clicksScheduled = []; });
        await page.click("#start");
        await runEnded(page, 20000);
        assert.equal(await page.textContent("#firings"), String(firings.length), query);
        const clicks = await page.evaluate(() => window.clicksScheduled);
        assert.equal(clicks.length, firings.length, `${query}: one click per firing`);
        spacing = clicks.map((t, i) => Math.abs((t - clicks[0]) * stepsPerSecond - (firings[i] - firings[0])));
        if (spacing.every((d) => d < 1e-6)) break;
      }
      assert.ok(spacing.every((d) => d < 1e-6), `${query}: clicks off their firings' times by ${spacing.join(", ")} steps`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  },

  async "sound of firing: no click at full speed, none with the option off"() {
    const page = await openPage(browser.context, `${server.url}/index.html?steps=2000&speed=max&views=none`, noteClicks);
    await page.check("#sound");
    await page.click("#start");
    await runEnded(page);
    assert.notEqual(await page.textContent("#firings"), "0");
    assert.deepEqual(await page.evaluate(() => window.clicksScheduled), [], "full speed");
    await page.click("#new");
    await page.uncheck("#sound");
    await page.selectOption("#speed", "realtime");
    await page.fill("#steps", "400");
    await page.click("#start");
    await runEnded(page);
    assert.notEqual(await page.textContent("#firings"), "0");
    assert.deepEqual(await page.evaluate(() => window.clicksScheduled), [], "the option off");
    await page.close();
  },

  async "pause at schedule changes: the run stops before step 800, Start goes on"() {
    const page = await openPage(browser.context, `${server.url}/index.html?steps=1000&views=none`);
    await page.check("#pause-changes");
    await page.click("#start");
    await runEnded(page);
    assert.equal(await page.textContent("#current-step"), "800");
    assert.equal(await page.textContent("#start"), "Start");
    await page.click("#start");
    await runEnded(page);
    assert.equal(await page.textContent("#current-step"), "1000");
    await page.close();
  },

  async "a reload offers the last schedule, parameters, speed, sound and views again"() {
    const page = await openPage(browser.context, `${server.url}/index.html`);
    await page.selectOption("#speed", "1/10");
    await page.check("#sound");
    await page.uncheck("#choose-phase");
    await page.click("#parameters-panel summary");
    await page.fill("#param-SleepC", "9");
    await page.click("#parameters-ok");
    await page.click("#schedule-panel summary");
    await page.dblclick('#schedule tbody tr[data-index="1"]');
    await page.fill("#entry-first", "300");
    await page.fill("#entry-second", "70");
    await page.click("#entry-add");
    await page.click("#row-ok");
    const schedule = await page.textContent("#schedule tbody");
    await page.reload();
    await page.waitForSelector("body.ready");
    assert.equal(await page.inputValue("#speed"), "1/10");
    assert.equal(await page.isChecked("#sound"), true);
    assert.equal(await page.isChecked("#choose-phase"), false);
    assert.equal(await page.isHidden("#view-phase"), true);
    await page.click("#parameters-panel summary");
    assert.equal(await page.inputValue("#param-SleepC"), "9");
    await page.click("#schedule-panel summary");
    assert.equal(await page.textContent("#schedule tbody"), schedule);
    assert.match(schedule, /\(300,70\)/);
    // A link that names what to show is shown as named.
    const linked = await openPage(browser.context, `${server.url}/index.html?steps=5`);
    assert.equal(await linked.inputValue("#speed"), "max");
    assert.equal(await linked.isChecked("#sound"), false);
    await linked.close();
    await page.close();
  },
});

await browser.close();
await server.close();
