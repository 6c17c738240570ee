// The page: the controls, the four views and the forms of the desktop
// program over one Session of the WebAssembly build. Everything the model
// computes, every check and every message comes from the Session; this file
// shows and forwards.
import createVandrel from "./vandrel.js";
import { writeZip, readZip, NotAZip } from "./zip.js";
import { FiringSound } from "./sound.js";

const $ = (id) => document.getElementById(id);

// The run speeds by their URL names, in the order of the program's RunSpeed.
const SPEEDS = ["max", "realtime", "1/10", "1/100"];
const RUN_IDLE = 0, RUN_GOING = 1, RUN_PAUSED = 2;
// A slice of a run at full speed yields to the page after this much time,
// so that the views repaint and the buttons answer.
const SLICE_MS = 12;
const STORAGE_KEY = "vandrel.page.v1";
const FS_ROOT = "/vandrel";

let M;            // the WebAssembly module
let session;      // its Session
let speed = 0;
const canvases = {};
const painted = {};  // view name -> revision painted
let paintPending = false;
let runStartedAt = 0;
let problems = [];
let sound;        // the sound of firing

// ---- Messages ----------------------------------------------------------

// The desktop program's error box: a message titled "Error" and OK.
function showMessage(text, title = "Error") {
  $("message-title").textContent = title;
  $("message-text").textContent = text;
  $("message").hidden = false;
  $("message-ok").focus();
}
function closeMessage() { $("message").hidden = true; }

function status(text) { $("status").textContent = text; }

// ---- Remembered state ----------------------------------------------------

function loadRemembered() {
  try { return JSON.parse(localStorage.getItem(STORAGE_KEY) || "null"); } catch { return null; }
}

function remember() {
  try {
    const state = {
      speed: SPEEDS[speed],
      pauseAtChanges: $("pause-changes").checked,
      sound: $("sound").checked,
      views: viewNames().filter((v) => session.isViewOpen(v)),
      steps: $("steps").value,
      parameters: session.parameters().map((p) => p.value),
      schedule: scheduleText(),
    };
    localStorage.setItem(STORAGE_KEY, JSON.stringify(state));
  } catch { /* storage full or refused: nothing to remember with */ }
}

function scheduleText() {
  const dir = `${FS_ROOT}/remember/`;
  M.FS.mkdirTree(dir);
  if (session.writeSchedule(dir)) return null;
  const text = M.FS.readFile(dir + "frequencies.txt", { encoding: "binary" });
  M.FS.unlink(dir + "frequencies.txt");
  return Array.from(text, (b) => String.fromCharCode(b)).join("");
}

function restoreSchedule(text) {
  const dir = `${FS_ROOT}/remember/`;
  M.FS.mkdirTree(dir);
  M.FS.writeFile(dir + "frequencies.txt", Uint8Array.from(text, (c) => c.charCodeAt(0) & 255));
  const message = session.readSchedule(dir + "frequencies.txt");
  M.FS.unlink(dir + "frequencies.txt");
  return message;
}

// ---- Views ---------------------------------------------------------------

let VIEW_NAMES = [];
function viewNames() { return VIEW_NAMES; }

function setViewOpen(name, open) {
  if (open) session.openView(name); else session.closeView(name);
  $(`view-${name}`).hidden = !open;
  $(`choose-${name}`).checked = open;
  painted[name] = -1;
  requestPaint();
}

// The largest whole multiple of the picture that fits beside what stands
// left of it in its box and within the window's height (so that the views
// share the screen), or, where not even 1:1 fits (a phone), the fitting size.
function scaleCanvas(canvas, w, h) {
  // Measured again only when the window or the picture's size changed: a
  // measurement makes the browser lay out the page, dear at every frame.
  const key = `${w}x${h}@${window.innerWidth}x${window.innerHeight}`;
  if (canvas.dataset.sizedFor === key) return Number(canvas.dataset.scale);
  const figure = canvas.closest("figure");
  const left = canvas.getBoundingClientRect().left - figure.getBoundingClientRect().left;
  const room = Math.max(100, $("views").clientWidth - left - 24);
  const whole = Math.min(4, Math.floor(room / w), Math.floor((window.innerHeight - 60) / h));
  const scale = room < w ? room / w : Math.max(1, whole);
  canvas.style.width = `${Math.floor(w * scale)}px`;
  canvas.style.height = `${Math.floor(h * scale)}px`;
  canvas.dataset.scale = String(scale);
  canvas.dataset.sizedFor = key;
  return scale;
}

function paintPicture(name) {
  const canvas = canvases[name];
  const w = session.pictureWidth(name), h = session.pictureHeight(name);
  if (w === 0 || h === 0) return 1;
  if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  // The bytes where the module keeps them: putImageData copies them once.
  const rgba = session.pictureRgba(name);
  const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), w, h);
  canvas.getContext("2d").putImageData(image, 0, 0);
  return scaleCanvas(canvas, w, h);
}

function paintNumerical() {
  const rows = session.numericalRows();
  const table = $("numerical");
  const head = table.tHead, body = table.tBodies[0];
  if (!head.rows.length) {
    const tr = head.insertRow();
    for (const t of rows[0]) { const th = document.createElement("th"); th.textContent = t; th.scope = "col"; tr.appendChild(th); }
  }
  while (body.rows.length > rows.length - 1) body.deleteRow(-1);
  for (let r = 1; r < rows.length; r++) {
    const tr = body.rows[r - 1] || body.insertRow();
    rows[r].forEach((text, c) => {
      const cell = tr.cells[c] || tr.insertCell();
      if (cell.textContent !== text) cell.textContent = text;
    });
  }
}

function paintLinear() {
  const scale = paintPicture("linear");
  const info = session.linearInfo();
  $("linear-steps").textContent = info.steps;
  $("linear-page").textContent = info.page;
  $("linear-first").disabled = $("linear-previous").disabled = !info.canPrevious;
  $("linear-next").disabled = $("linear-last").disabled = !info.canNext;
  $("linear-follow").checked = info.follows;
  const labels = $("linear-rows");
  if (!changed(labels, [scale, info.rows])) return;
  labels.replaceChildren(...info.rows.map((r) => {
    const s = document.createElement("span");
    s.textContent = r.text;
    s.className = ["excitatory", "inhibitory", "potential"][r.kind];
    s.style.top = `${(r.y + 0.5) * scale}px`;
    return s;
  }));
  labels.style.height = canvases.linear.style.height;
}

function paintPhase() {
  const scale = paintPicture("phase");
  if (!changed($("phase-x"), scale)) return;
  const ticks = Session().phaseTicks();
  const place = (box, list, axis) => box.replaceChildren(...list.map((t) => {
    const s = document.createElement("span");
    s.textContent = t.steps;
    s.style[axis] = `${(t.pixel + 0.5) * scale}px`;
    return s;
  }));
  place($("phase-x"), ticks.last, "left");
  place($("phase-y"), ticks.previous, "top");
  $("phase-y").style.height = canvases.phase.style.height;
  $("phase-x").style.width = canvases.phase.style.width;
}

function paintModel() {
  paintPicture("model");
  const legend = session.modelLegend();
  if (!changed($("model-legend"), legend)) return;
  const list = (title, entries) => {
    const div = document.createElement("div");
    const h = document.createElement("strong");
    h.textContent = title;
    div.appendChild(h);
    for (const e of entries) {
      const row = document.createElement("span");
      const swatch = document.createElement("i");
      swatch.style.background = e.color;
      row.append(swatch, e.text);
      div.appendChild(row);
    }
    return div;
  };
  $("model-legend").replaceChildren(list("Potential", legend.potential), list("LTP value", legend.memory));
}

// Whether what an element's labels are made from differs from the last
// time: the labels are made anew only then, not at every frame of a run.
function changed(element, source) {
  const key = JSON.stringify(source);
  if (element.dataset.key === key) return false;
  element.dataset.key = key;
  return true;
}

// The soma potential view is lines and texts: its SVG document, as a save
// writes it, shown as it is.
// A new document is parsed and laid out each time, dearer than a canvas:
// during a run it is shown anew ten times a second, which is smooth for a
// plot that adds a page in 200 ms of model time.
let somaShownAt = 0;
function paintSoma() {
  const now = performance.now();
  if (session.going() && now - somaShownAt < 100) { painted.soma = -1; return; }
  somaShownAt = now;
  $("soma-plot").innerHTML = session.somaSvg();
}

const PAINTERS = { numerical: paintNumerical, linear: paintLinear, phase: paintPhase, model: paintModel, soma: paintSoma };

function paint() {
  paintPending = false;
  $("current-step").textContent = String(session.currentStep());
  $("firings").textContent = String(session.firings());
  $("rate").textContent = String(session.firingRateHz());
  $("model-time").textContent = session.modelTime();
  for (const name of viewNames()) {
    if (!session.isViewOpen(name)) continue;
    const revision = session.viewRevision(name);
    if (revision === painted[name]) continue;
    painted[name] = revision;
    PAINTERS[name]();
  }
}

// During a run the views are painted at most every FRAME_MS, so that
// painting leaves the steps their time on a slow machine.
const FRAME_MS = 33;
let paintedAt = 0;
function requestPaint() {
  if (paintPending) return;
  paintPending = true;
  const wait = session.going() ? Math.max(0, paintedAt + FRAME_MS - performance.now()) : 0;
  const frame = () => requestAnimationFrame(() => { paintedAt = performance.now(); paint(); });
  if (wait > 0) setTimeout(frame, wait); else frame();
}

function repaintAll() {
  for (const name of viewNames()) painted[name] = -1;
  requestPaint();
}

// ---- Run -----------------------------------------------------------------

// A zero-delay turn of the event loop, which setTimeout(0) is not after a
// few nested calls (browsers hold those to 4 ms).
const channel = new MessageChannel();
channel.port1.onmessage = () => slice();
function nextSlice() {
  const wait = session.waitMs();
  if (wait > 0) setTimeout(slice, wait);
  else channel.port2.postMessage(0);
}

function slice() {
  if (!session.going()) return;
  let state;
  try {
    state = session.advance(SLICE_MS);
  } catch (e) {
    runEnded();
    showMessage(String(e && e.message ? e.message : e));
    return;
  }
  sound.play(session.takeFiringsHeard(), session.stepsPerSecond());
  requestPaint();
  if (state === RUN_GOING) { nextSlice(); return; }
  runEnded();
  const paused = state === RUN_PAUSED ? session.paused() : null;
  if (paused && paused.shortOfMemory) showMessage(paused.message);
  else if (paused) status(paused.message);
}

function runEnded() {
  const ms = performance.now() - runStartedAt;
  $("current-step").dataset.runMs = ms.toFixed(1);
  $("start").textContent = "Start";
  document.body.classList.remove("running");
  paint();
}

function startStop() {
  if (session.going()) { session.stop(); runEnded(); return; }
  const checked = Session().stepsOf($("steps").value);
  if (checked.error !== undefined) { showMessage(checked.error); return; }
  const steps = checked.value;
  remember();
  if ($("sound").checked) sound.wake();
  sound.restart();
  session.start(steps);
  runStartedAt = performance.now();
  delete $("current-step").dataset.runMs;
  $("start").textContent = "Stop";
  document.body.classList.add("running");
  nextSlice();
}

function stepOnce() {
  const message = session.step();
  if (message) showMessage(message);
  requestPaint();
}

// An experiment of the library the page carries, begun as "Open
// simulation..." begins a saved one; the Steps field takes the lesson's steps.
function openExperiment(name) {
  const result = session.openExperiment(name);
  if (result.error !== undefined) return result.error;
  const e = result.value;
  $("steps").value = String(e.steps);
  $("opened").textContent = e.title;
  $("lesson-title").textContent = e.title;
  $("lesson-text").textContent = e.lesson.trim();
  $("lesson-panel").hidden = false;
  $("experiment").value = name;
  setTracing(false);
  $("start").textContent = "Start";
  refreshForms();
  remember();
  repaintAll();
  return null;
}

function newSimulation() {
  session.newSimulation();
  $("start").textContent = "Start";
  document.body.classList.remove("running");
  setTracing(false);
  $("opened").textContent = "";
  repaintAll();
}

function setSpeed(index) {
  speed = index;
  session.setSpeed(index);
  sound.restart();
  $("speed").value = SPEEDS[index];
}

// The sound of firing on or off; the click's output is made on the user's
// say-so (this change, or Start), as browsers want.
function setSound(on) {
  $("sound").checked = on;
  session.setSoundOfFiring(on);
  if (on) sound.wake();
}

// ---- Files -----------------------------------------------------------------

function download(blob, name) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

function removeTree(path) {
  for (const name of M.FS.readdir(path)) {
    if (name === "." || name === "..") continue;
    const p = `${path}/${name}`;
    if (M.FS.isDir(M.FS.stat(p).mode)) removeTree(p); else M.FS.unlink(p);
  }
  M.FS.rmdir(path);
}

async function save() {
  const dialog = $("save-dialog");
  $("save-description").value = "";
  dialog.showModal();
}

function saveConfirmed(description) {
  const base = `${FS_ROOT}/database`;
  const result = session.save(base, description);
  if (result.error !== undefined) { showMessage(result.error); return; }
  const dir = result.dir.replace(/\/$/, "");
  const folder = dir.slice(dir.lastIndexOf("/") + 1);
  const files = M.FS.readdir(dir).filter((n) => n !== "." && n !== "..")
    .map((n) => ({ name: `${folder}/${n}`, bytes: M.FS.readFile(`${dir}/${n}`) }));
  removeTree(dir);
  download(writeZip(files), `${folder}.zip`);
  status("Saved to database");
}

// Writes the files of a saved simulation into the in-memory file system and
// opens it. files: [{path, bytes}] with paths relative to the chosen folder
// or archive; the folder holding "initial.txt" (the shallowest) is opened.
function openFiles(files, what) {
  const dirs = files.filter((f) => /(^|\/)initial\.txt$/.test(f.path))
    .map((f) => f.path.slice(0, f.path.length - "initial.txt".length))
    .sort((a, b) => a.length - b.length);
  const root = dirs.length ? dirs[0] : "";
  const target = `${FS_ROOT}/open`;
  try { removeTree(target); } catch { /* none yet */ }
  M.FS.mkdirTree(target);
  for (const f of files) {
    if (!f.path.startsWith(root)) continue;
    const rest = f.path.slice(root.length);
    if (rest.includes("/")) continue;
    M.FS.writeFile(`${target}/${rest}`, f.bytes);
  }
  const result = session.open(`${target}/`);
  removeTree(target);
  if (result.error !== undefined) { showMessage(result.error); return false; }
  setTracing(false);
  $("start").textContent = "Start";
  const first = (result.description || "").split(/\r?\n/)[0];
  $("opened").textContent = first || what;
  $("lesson-panel").hidden = true;
  $("experiment").value = "";
  $("opened").title = result.description || "";
  refreshForms();
  remember();
  repaintAll();
  return true;
}

async function openZip(buffer, what) {
  let members;
  try {
    members = await readZip(buffer);
  } catch (e) {
    if (e instanceof NotAZip) { showMessage(`${what} is not a saved simulation: ${e.message}`); return false; }
    throw e;
  }
  return openFiles(members.map((m) => ({ path: m.name, bytes: m.bytes })), what);
}

async function openFolder(fileList) {
  const files = [];
  for (const f of fileList) {
    const path = f.webkitRelativePath ? f.webkitRelativePath.split("/").slice(1).join("/") : f.name;
    files.push({ path, bytes: new Uint8Array(await f.arrayBuffer()) });
  }
  return openFiles(files, fileList.length ? (fileList[0].webkitRelativePath || "").split("/")[0] : "");
}

const TRACE_PATH = `${FS_ROOT}/trace.csv`;

function setTracing(on) {
  const button = $("trace");
  if (on) {
    M.FS.mkdirTree(FS_ROOT);
    const message = session.startTrace(TRACE_PATH);
    if (message) { showMessage(message); return; }
  } else if (session.tracing()) {
    const message = session.stopTrace();
    if (message) showMessage(message);
    const bytes = M.FS.readFile(TRACE_PATH);
    M.FS.unlink(TRACE_PATH);
    download(new Blob([bytes], { type: "text/csv" }), "trace.csv");
  }
  button.setAttribute("aria-pressed", String(session.tracing()));
  button.textContent = session.tracing() ? "Stop recording" : "Record trace";
}

// ---- Forms -----------------------------------------------------------------

function fillParameters(useDefaults = false) {
  const body = $("parameters").tBodies[0];
  body.replaceChildren();
  for (const p of session.parameters()) {
    const tr = body.insertRow();
    const name = tr.insertCell();
    const label = document.createElement("label");
    label.textContent = p.name;
    label.htmlFor = `param-${p.name}`;
    label.title = p.explanation;
    name.appendChild(label);
    const input = document.createElement("input");
    input.id = `param-${p.name}`;
    input.name = p.name;
    input.value = useDefaults ? p.default : p.value;
    input.size = 10;
    input.autocomplete = "off";
    tr.insertCell().appendChild(input);
    tr.insertCell().textContent = p.unit;
    const explanation = tr.insertCell();
    explanation.textContent = p.explanation;
    explanation.className = "explanation";
  }
  const fixed = $("fixed-parameters").tBodies[0];
  fixed.replaceChildren();
  for (const p of session.fixedParameters()) {
    const tr = fixed.insertRow();
    tr.insertCell().textContent = p.name;
    tr.insertCell().textContent = String(p.value);
    tr.insertCell().textContent = p.unit;
    const explanation = tr.insertCell();
    explanation.textContent = p.explanation;
    explanation.className = "explanation";
  }
}

function applyParameters() {
  const texts = session.parameters().map((p) => $(`param-${p.name}`).value);
  const message = session.setParameters(texts);
  if (message) { showMessage(message); return false; }
  fillParameters();
  remember();
  repaintAll();
  return true;
}

let editor = null;

function fillSchedule() {
  const body = $("schedule").tBodies[0];
  body.replaceChildren();
  session.scheduleRows().forEach((row, index) => {
    const tr = body.insertRow();
    tr.tabIndex = 0;
    tr.dataset.index = String(index);
    for (const text of row) tr.insertCell().textContent = text;
    tr.addEventListener("dblclick", () => editRow(index));
    tr.addEventListener("keydown", (e) => { if (e.key === "Enter") editRow(index); });
  });
}

function editRow(index) {
  if (editor) editor.delete();
  editor = session.editRow(index);
  $("row-editor").hidden = false;
  $("row-caption").textContent = editor.caption();
  const mode = $("row-mode");
  mode.replaceChildren(...editor.modeItems().map((m) => new Option(m, m)));
  mode.value = editor.mode();
  fillEntries();
  $("entry-first").focus();
}

function fillEntries() {
  const c = editor.captions();
  $("row-first").textContent = c.first;
  $("row-second").textContent = c.second;
  $("entry-first-label").textContent = c.firstLabel;
  $("entry-second-label").textContent = c.secondLabel;
  const body = $("row-entries").tBodies[0];
  body.replaceChildren();
  editor.entries().forEach(([first, second], i) => {
    const tr = body.insertRow();
    const box = document.createElement("input");
    box.type = "checkbox";
    box.dataset.index = String(i);
    box.setAttribute("aria-label", `entry ${i + 1}`);
    tr.insertCell().appendChild(box);
    tr.insertCell().textContent = first;
    tr.insertCell().textContent = second;
  });
}

function closeEditor() {
  if (editor) editor.delete();
  editor = null;
  $("row-editor").hidden = true;
}

function refreshForms() {
  fillParameters();
  fillSchedule();
  closeEditor();
}

// ---- URL parameters ----------------------------------------------------------

function problem(text) {
  problems.push(text);
  const box = $("url-problems");
  box.textContent = problems.join("\n");
  box.hidden = false;
}

// ---- Start-up ----------------------------------------------------------------

function Session() { return M.Session; }

function wire() {
  $("message-ok").addEventListener("click", closeMessage);
  $("start").addEventListener("click", startStop);
  $("step").addEventListener("click", stepOnce);
  $("new").addEventListener("click", newSimulation);
  $("steps").addEventListener("keydown", (e) => {
    if (e.key !== "Enter") return;
    // Handled here alone: the page's own Enter would close the message
    // that a refused Steps text has just opened.
    e.preventDefault();
    e.stopPropagation();
    startStop();
  });
  $("steps").addEventListener("change", remember);
  $("speed").addEventListener("change", () => { setSpeed(SPEEDS.indexOf($("speed").value)); remember(); });
  $("pause-changes").addEventListener("change", () => {
    session.setPauseAtScheduleChanges($("pause-changes").checked);
    remember();
  });
  $("sound").addEventListener("change", () => {
    setSound($("sound").checked);
    remember();
  });
  $("save").addEventListener("click", save);
  $("save-form").addEventListener("submit", (e) => {
    if (e.submitter && e.submitter.value === "cancel") return;
    saveConfirmed($("save-description").value);
  });
  $("open-file").addEventListener("change", async (e) => {
    const f = e.target.files[0];
    e.target.value = "";
    if (f) await openZip(await f.arrayBuffer(), f.name);
  });
  $("open-folder").addEventListener("click", () => $("open-dir").click());
  $("open-dir").addEventListener("change", async (e) => {
    const list = Array.from(e.target.files);
    e.target.value = "";
    if (list.length) await openFolder(list);
  });
  $("trace").addEventListener("click", () => setTracing(!session.tracing()));
  $("experiment").addEventListener("change", () => {
    const name = $("experiment").value;
    if (!name) return;
    const message = openExperiment(name);
    if (message) showMessage(message);
  });
  for (const [id, where] of [["linear-first", "first"], ["linear-previous", "previous"], ["linear-next", "next"], ["linear-last", "last"]])
    $(id).addEventListener("click", () => { session.linearPage(where); requestPaint(); });
  $("linear-follow").addEventListener("change", () => session.setLinearFollows($("linear-follow").checked));
  $("parameters-form").addEventListener("submit", (e) => { e.preventDefault(); applyParameters(); });
  $("parameters-defaults").addEventListener("click", () => fillParameters(true));
  $("row-mode").addEventListener("change", () => { editor.setMode($("row-mode").value); fillEntries(); });
  $("entry-add").addEventListener("click", () => {
    const message = editor.insert($("entry-first").value, $("entry-second").value);
    if (message) { showMessage(message); return; }
    $("entry-first").value = $("entry-second").value = "";
    fillEntries();
    $("entry-first").focus();
  });
  $("entry-delete").addEventListener("click", () => {
    const chosen = Array.from($("row-entries").querySelectorAll("input:checked"), (b) => Number(b.dataset.index));
    editor.remove(chosen);
    fillEntries();
  });
  $("row-editor").addEventListener("submit", (e) => {
    e.preventDefault();
    const message = editor.store();
    if (message) { showMessage(message); return; }
    closeEditor();
    fillSchedule();
    remember();
  });
  $("row-cancel").addEventListener("click", closeEditor);
  window.addEventListener("resize", repaintAll);

  // The desktop program's keys.
  document.addEventListener("keydown", (e) => {
    if (!$("message").hidden) {
      if (e.key === "Escape" || e.key === "Enter") { e.preventDefault(); closeMessage(); }
      return;
    }
    const typing = e.target instanceof HTMLInputElement && e.target.type !== "checkbox" ||
      e.target instanceof HTMLTextAreaElement || e.target instanceof HTMLSelectElement;
    if (e.key === "F5") { e.preventDefault(); startStop(); return; }
    if (e.key === "F6") { e.preventDefault(); stepOnce(); return; }
    if (e.ctrlKey && !e.shiftKey && e.key.toLowerCase() === "n") { e.preventDefault(); newSimulation(); return; }
    if (e.ctrlKey && e.key.toLowerCase() === "s") { e.preventDefault(); save(); return; }
    if (typing || !session.isViewOpen("linear")) return;
    const where = { PageUp: "previous", ArrowLeft: "previous", PageDown: "next", ArrowRight: "next", Home: "first", End: "last" }[e.key];
    if (where) { e.preventDefault(); session.linearPage(where); requestPaint(); }
  });
}

function buildExperimentChoice() {
  const list = Session().experiments();
  if (list.error !== undefined) return;
  for (const e of list.value) $("experiment").appendChild(new Option(e.title, e.name));
}

function buildViewChoice() {
  const box = $("view-choice");
  VIEW_NAMES = Session().viewNames().map((v) => v.name);
  for (const v of Session().viewNames()) {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "checkbox";
    input.id = `choose-${v.name}`;
    input.addEventListener("change", () => { setViewOpen(v.name, input.checked); remember(); });
    label.append(input, ` ${v.title}`);
    box.appendChild(label);
    canvases[v.name] = document.getElementById(`canvas-${v.name}`);
  }
}

async function main() {
  M = await createVandrel();
  const params = new URLSearchParams(location.search);
  const known = ["steps", "speed", "views", "seed", "autostart", "controls", "open", "experiment"];
  for (const key of params.keys()) if (!known.includes(key)) problem(`${key}: unknown parameter (${known.join(", ")})`);

  let seed = "";
  if (params.has("seed")) {
    const checked = Session().checkSeed(params.get("seed"));
    if (checked.error !== undefined) problem(`seed: ${checked.error}`); else seed = checked.value;
  }
  session = new (Session())(seed);
  sound = new FiringSound((rate) => Session().firingClick(rate));
  buildViewChoice();
  buildExperimentChoice();
  wire();

  // A plain visit offers the last visit's settings again; a link that names
  // what to show gets exactly that.
  const remembered = params.toString() === "" ? loadRemembered() : null;
  let views = viewNames();
  if (remembered) {
    if (remembered.schedule) restoreSchedule(remembered.schedule);
    if (Array.isArray(remembered.parameters)) session.setParameters(remembered.parameters);
    if (SPEEDS.includes(remembered.speed)) setSpeed(SPEEDS.indexOf(remembered.speed));
    $("pause-changes").checked = !!remembered.pauseAtChanges;
    session.setPauseAtScheduleChanges(!!remembered.pauseAtChanges);
    $("sound").checked = !!remembered.sound;
    session.setSoundOfFiring(!!remembered.sound);
    if (Array.isArray(remembered.views)) views = remembered.views.filter((v) => viewNames().includes(v));
    if (typeof remembered.steps === "string") $("steps").value = remembered.steps;
    status("Your last schedule, parameters, speed, sound and views are back.");
  }

  if (params.has("steps")) {
    const checked = Session().stepsOf(params.get("steps"));
    if (checked.error !== undefined) problem(`steps: ${checked.error}`); else $("steps").value = String(checked.value);
  }
  if (params.has("speed")) {
    const s = params.get("speed");
    if (SPEEDS.includes(s)) setSpeed(SPEEDS.indexOf(s));
    else problem(`speed: unknown speed '${s}' (${SPEEDS.join(", ")})`);
  }
  if (params.has("views")) {
    const checked = Session().checkViews(params.get("views"));
    if (checked.error !== undefined) problem(`views: ${checked.error}`); else views = checked.value;
  }
  for (const v of viewNames()) setViewOpen(v, views.includes(v));
  if (params.has("controls")) {
    const c = params.get("controls");
    if (c === "minimal") document.body.classList.add("minimal");
    else if (c !== "full") problem(`controls: unknown value '${c}' (full, minimal)`);
  }
  const autostart = params.get("autostart");
  if (autostart !== null && autostart !== "1" && autostart !== "0") problem(`autostart: '${autostart}' is not 1 or 0`);

  refreshForms();
  if (params.has("open")) {
    const url = params.get("open");
    try {
      const response = await fetch(url);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      if (!await openZip(await response.arrayBuffer(), url)) problem(`open: ${url} is not a saved simulation`);
    } catch (e) {
      problem(`open: ${url} cannot be fetched (${e.message})`);
    }
  }
  if (params.has("experiment")) {
    const message = openExperiment(params.get("experiment"));
    if (message) problem(`experiment: ${message}`);
    // The link's own steps count over the lesson's.
    else if (params.has("steps") && !problems.some((p) => p.startsWith("steps:"))) $("steps").value = params.get("steps");
  }
  paint();
  document.body.classList.add("ready");
  if (!remembered) status("Ready");
  window.vandrelReady = performance.now();
  if (autostart === "1") startStop();
}

main().catch((e) => { status(`The page cannot start: ${e && e.message ? e.message : e}`); });
