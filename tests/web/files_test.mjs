// The page's files against vandrel-batch's: a long run with every view, a
// fixed seed, an edited schedule and changed parameters, traced and saved in
// the page, gives the very trace and the very saved files (desc.txt's dates
// aside) of vandrel-batch's run of the same; each view's canvas holds the
// pixels of its saved bitmap; and the saved .zip, opened again, starts a
// simulation with its schedule and parameters.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  batch, batchTraceFrom, canvasPixels, downloaded, folderFiles, launch, openPage, readBmp, run, runEnded, serve,
  tempDir, unzipStored,
} from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;
const BATCH = process.env.VANDREL_BATCH;
const STEPS = 20000;
const SEED = "5";
const SETTINGS = { Treshold: "-52", EPSPd: "2.5", SleepC: "3" };
const DESCRIPTION = "Browser run\nwith two lines";

async function setParameters(page, values) {
  await page.click("#parameters-panel summary");
  for (const [name, value] of Object.entries(values)) await page.fill(`#param-${name}`, value);
  await page.click("#parameters-ok");
}

// Input `index` (from 0) of the schedule: its entries replaced by `entries`
// ([first, second] texts) under `mode`.
async function setRow(page, index, mode, entries) {
  if (!await page.isVisible("#schedule")) await page.click("#schedule-panel summary");
  await page.dblclick(`#schedule tbody tr[data-index="${index}"]`);
  await page.selectOption("#row-mode", mode);
  for (const box of await page.$$("#row-entries tbody input[type=checkbox]")) await box.check();
  await page.click("#entry-delete");
  for (const [first, second] of entries) {
    await page.fill("#entry-first", first);
    await page.fill("#entry-second", second);
    await page.click("#entry-add");
  }
  await page.click("#row-ok");
  assert.equal(await page.isHidden("#message"), true, await page.textContent("#message-text"));
}

async function save(page, description) {
  return downloaded(page, async () => {
    await page.click("#save");
    await page.fill("#save-description", description);
    await page.click("#save-confirm");
  });
}

function withoutDates(descTxt) {
  return descTxt.toString("latin1").split("\r\n").filter((l) => !/^(Start|End) simulation: /.test(l));
}

function assertPixelsEqual(canvas, bmp, what) {
  assert.equal(canvas.width, bmp.width, `${what}: width`);
  assert.equal(canvas.height, bmp.height, `${what}: height`);
  for (let i = 0; i < bmp.rgba.length; i++) {
    if (canvas.rgba[i] !== bmp.rgba[i]) {
      const p = i >> 2;
      assert.fail(`${what}: pixel (${p % bmp.width}, ${Math.floor(p / bmp.width)}) differs`);
    }
  }
}

const server = await serve(PAGE);
const browser = await launch();

await run({
  async "a long edited run: trace, saved files and canvases equal vandrel-batch's"() {
    const page = await openPage(browser.context, `${server.url}/index.html?seed=${SEED}&views=all&steps=${STEPS}`);
    await setParameters(page, SETTINGS);
    assert.equal(await page.isHidden("#message"), true, await page.textContent("#message-text"));
    await setRow(page, 0, "ext random", [["20", "80"]]);
    await setRow(page, 4, "ext", [["0", "40"], ["5000", "90"], ["12000", "10"]]);

    await page.click("#trace");
    await page.click("#start");
    await runEnded(page);
    assert.equal(await page.textContent("#current-step"), String(STEPS));
    const trace = await downloaded(page, () => page.click("#trace"));
    const zip = await save(page, DESCRIPTION);
    const saved = unzipStored(zip.bytes);
    const folder = zip.name.replace(/\.zip$/, "");
    assert.match(folder, /^simulation_/);
    assert.ok(Object.keys(saved).every((n) => n.startsWith(`${folder}/`)), "one folder in the archive");

    const work = tempDir("files");
    const schedule = path.join(work, "frequencies.txt");
    fs.writeFileSync(schedule, saved[`${folder}/frequencies.txt`]);
    const traceFile = path.join(work, "trace.csv");
    const base = path.join(work, "db");
    const args = ["--steps", String(STEPS), "--seed", SEED, "--views", "all", "--schedule", schedule,
      "--trace", traceFile, "--save", base, "--description", DESCRIPTION];
    for (const [name, value] of Object.entries(SETTINGS)) args.push("--set", `${name}=${value}`);
    const result = batch(BATCH, args);
    assert.equal(result.status, 0, result.err);

    assert.ok(trace.bytes.equals(fs.readFileSync(traceFile)), "the trace equals --trace's byte for byte");
    const [dir] = fs.readdirSync(base);
    const expected = folderFiles(path.join(base, dir));
    const names = Object.keys(saved).map((n) => n.slice(folder.length + 1)).sort();
    assert.deepEqual(names, Object.keys(expected).sort());
    for (const name of names) {
      const ours = saved[`${folder}/${name}`];
      if (name === "desc.txt") assert.deepEqual(withoutDates(ours), withoutDates(expected[name]));
      else assert.ok(ours.equals(expected[name]), `${name} equals vandrel-batch's byte for byte`);
    }

    const pages = names.filter((n) => /^linear_\d+\.bmp$/.test(n)).length;
    assert.ok(pages > 1);
    assertPixelsEqual(await canvasPixels(page, "canvas-linear"), readBmp(expected[`linear_${pages - 1}.bmp`]), "linear chart");
    assertPixelsEqual(await canvasPixels(page, "canvas-phase"), readBmp(expected["phase.bmp"]), "phase chart");
    assertPixelsEqual(await canvasPixels(page, "canvas-model"), readBmp(expected["neuron.bmp"]), "neuron model");
    // An earlier page, paged back to, is its saved bitmap too.
    await page.click("#linear-first");
    await page.waitForFunction(() => document.getElementById("linear-page").textContent.startsWith("page 1 "));
    assertPixelsEqual(await canvasPixels(page, "canvas-linear"), readBmp(expected["linear_0.bmp"]), "linear chart page 1");
    assert.deepEqual(page.errors, []);
    fs.writeFileSync(path.join(work, "saved.zip"), zip.bytes);
    process.env.VANDREL_SAVED_ZIP = path.join(work, "saved.zip");
    await page.close();
  },

  // The page's own build of the step against vandrel-batch's over runs long
  // enough for a difference of one bit anywhere in the cell to have spread:
  // the trace of the last steps, recorded after a long run without views.
  async "the end of long runs traces as vandrel-batch's"() {
    const TAIL = 1000;
    for (const [query, args, steps] of [
      ["seed=1", ["--seed", "1"], 200000],
      ["experiment=random-inputs&seed=7", ["--experiment", "random-inputs", "--seed", "7"], 150000],
      ["experiment=refractoriness&seed=11", ["--experiment", "refractoriness", "--seed", "11"], 100000],
    ]) {
      const page = await openPage(browser.context, `${server.url}/index.html?${query}&steps=${steps}&speed=max&views=none&autostart=1`);
      await runEnded(page, 300000);
      await page.click("#trace");
      await page.fill("#steps", String(TAIL));
      await page.click("#start");
      await runEnded(page);
      const trace = await downloaded(page, () => page.click("#trace"));
      const expected = await batchTraceFrom(BATCH, [...args, "--steps", String(steps + TAIL)], steps);
      assert.ok(trace.bytes.toString("latin1") === expected, `${query}: the last ${TAIL} steps of ${steps + TAIL}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  },

  async "a saved .zip opened again starts from its schedule and parameters"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=numerical`);
    await page.setInputFiles("#open-file", process.env.VANDREL_SAVED_ZIP);
    await page.waitForFunction(() => document.getElementById("opened").textContent !== "");
    assert.equal(await page.textContent("#opened"), "Browser run");
    assert.equal(await page.textContent("#current-step"), "0");
    await page.click("#parameters-panel summary");
    for (const [name, value] of Object.entries(SETTINGS))
      assert.equal(await page.inputValue(`#param-${name}`), value, name);
    await page.click("#schedule-panel summary");
    const first = await page.textContent('#schedule tbody tr[data-index="0"]');
    assert.match(first, /ext random/);
    assert.deepEqual(page.errors, []);
    await page.close();
  },
});

await browser.close();
await server.close();
