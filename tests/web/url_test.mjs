// The page as a link names it: ?steps=2000&speed=max&autostart=1 runs the
// demonstration at once and shows vandrel-batch's numbers; a bad parameter
// is named while the rest still applies; controls=minimal keeps the run's
// controls only; open= fetches a saved simulation. And the page fits the
// screens of a class, from a phone in portrait to 4K, nothing cut; the
// README's picture is taken here.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { batch, downloaded, folderFiles, launch, openPage, run, runEnded, serve, tempDir } from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;
const BATCH = process.env.VANDREL_BATCH;
const OUT = process.env.VANDREL_WEB_OUT || tempDir("out");

// The lines of "numerical.txt" as the page's table holds them.
async function numericalLines(page) {
  return page.$$eval("#numerical tr", (rows) =>
    rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
}

function fileRows(text) {
  return text.split("\r\n").filter((l) => l !== "").map((l) => l.trim().split(/ +/));
}

const fixtures = {};
const server = await serve(PAGE, fixtures);
const browser = await launch();

await run({
  async "steps=2000&speed=max&autostart=1: the demonstration, vandrel-batch's numbers"() {
    const page = await openPage(browser.context, `${server.url}/index.html?steps=2000&speed=max&autostart=1`);
    await runEnded(page);
    assert.equal(await page.textContent("#current-step"), "2000");

    const base = tempDir("url");
    const result = batch(BATCH, ["--steps", "2000", "--views", "numerical", "--save", base]);
    assert.equal(result.status, 0, result.err);
    assert.equal(await page.textContent("#firings"), /firings: (\d+)/.exec(result.out)[1]);
    const [dir] = fs.readdirSync(base);
    const file = folderFiles(path.join(base, dir))["numerical.txt"].toString("latin1");
    const table = await numericalLines(page);
    assert.deepEqual(table.map((r) => r.map((c) => c.trim())), fileRows(file));
    // The cells are the file's fields, padding and all: joined as the file
    // joins them they give its lines.
    const lines = file.split("\r\n");
    table.slice(1).forEach((r, i) => assert.equal(`${r[0]}    ${r[1]}   ${r[2]}   ${r[3]}`, lines[i + 1]));
    assert.deepEqual(page.errors, []);
    await page.close();
  },

  async "experiment=NAME begins the experiment and runs its lesson's steps"() {
    const page = await openPage(browser.context, `${server.url}/index.html?experiment=cooperativity&views=numerical&autostart=1`);
    await runEnded(page);
    const steps = await page.inputValue("#steps");
    assert.equal(await page.textContent("#current-step"), steps);
    const result = batch(BATCH, ["--experiment", "cooperativity", "--steps", steps]);
    assert.equal(result.status, 0, result.err);
    assert.equal(await page.textContent("#firings"), /firings: (\d+)/.exec(result.out)[1]);
    assert.equal(await page.isVisible("#lesson-panel"), true);
    await page.close();
    const unknown = await openPage(browser.context, `${server.url}/index.html?experiment=nope&steps=12`);
    assert.match(await unknown.textContent("#url-problems"), /^experiment: unknown experiment 'nope' \(ltp-demonstration, /m);
    assert.equal(await unknown.inputValue("#steps"), "12");
    await unknown.close();
  },

  async "a bad parameter is named, the others still apply"() {
    const page = await openPage(browser.context,
      `${server.url}/index.html?steps=150&speed=fast&views=linear,bogus&seed=-3&colour=red&autostart=1`);
    await runEnded(page);
    assert.equal(await page.textContent("#current-step"), "150");
    const problems = await page.textContent("#url-problems");
    assert.match(problems, /^speed: unknown speed 'fast'/m);
    assert.match(problems, /^views: unknown view 'bogus'/m);
    assert.match(problems, /^seed: /m);
    assert.match(problems, /^colour: unknown parameter/m);
    assert.equal(await page.inputValue("#speed"), "max");
    await page.close();
  },

  async "views= opens the views named, controls=minimal keeps the run's controls"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=phase,model&controls=minimal`);
    assert.deepEqual(await page.$$eval(".view", (v) => v.filter((e) => !e.hidden).map((e) => e.id)),
      ["view-phase", "view-model"]);
    assert.equal(await page.isVisible("#start"), true);
    assert.equal(await page.isVisible("#save"), false);
    assert.equal(await page.isVisible("#parameters-panel"), false);
    await page.close();
  },

  async "open= fetches a saved simulation and starts from it"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=none`);
    await page.click("#parameters-panel summary");
    await page.fill("#param-CRefrak", "7");
    await page.click("#parameters-ok");
    const zip = await downloaded(page, async () => {
      await page.click("#save");
      await page.fill("#save-description", "Fetched");
      await page.click("#save-confirm");
    });
    await page.close();
    fixtures["fetched.zip"] = zip.bytes;
    const opened = await openPage(browser.context, `${server.url}/index.html?open=/fixtures/fetched.zip`);
    assert.equal(await opened.textContent("#opened"), "Fetched");
    await opened.click("#parameters-panel summary");
    assert.equal(await opened.inputValue("#param-CRefrak"), "7");
    await opened.close();
    const missing = await openPage(browser.context, `${server.url}/index.html?open=/fixtures/none.zip&steps=10`);
    assert.match(await missing.textContent("#url-problems"), /^open: \/fixtures\/none\.zip cannot be fetched/m);
    assert.equal(await missing.inputValue("#steps"), "10");
    await missing.close();
  },

  async "the page fits a phone, 1024x768 and 4K with every view, nothing cut"() {
    for (const [width, height] of [[360, 740], [1024, 768], [3840, 2160]]) {
      const page = await openPage(browser.context, `${server.url}/index.html?steps=2000&views=all&autostart=1`);
      await page.setViewportSize({ width, height });
      await runEnded(page);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const overflow = await page.evaluate(() => {
        const cut = [];
        for (const e of document.querySelectorAll("canvas, table, button, figure")) {
          if (e.closest("[hidden]") || e.offsetParent === null) continue;
          const r = e.getBoundingClientRect();
          if (r.right > document.documentElement.clientWidth + 0.5) cut.push(e.id || e.tagName);
        }
        return cut;
      });
      assert.deepEqual(overflow, [], `${width}x${height}`);
      // Pictures at whole multiples where they fit at 1:1.
      for (const id of ["canvas-linear", "canvas-phase", "canvas-model"]) {
        const scale = Number(await page.getAttribute(`#${id}`, "data-scale"));
        if (width >= 1024) assert.ok(Number.isInteger(scale) && scale >= 1, `${id} at ${width}: ${scale}`);
      }
      if (width === 1024) await page.screenshot({ path: path.join(OUT, "browser.png"), fullPage: true });
      await page.close();
    }
  },
});

await browser.close();
await server.close();
