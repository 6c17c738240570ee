// Bad input of every kind the page takes gets the desktop program's message
// in the page, titled "Error", and changes nothing: a parameter out of its
// range (the message of the Model parameters dialog and of --set), a
// schedule entry the editor refuses, a Steps text that is no number, a file
// that is not a saved simulation. And the desktop program's keys.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { batch, launch, openPage, run, runEnded, serve, tempDir } from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;
const BATCH = process.env.VANDREL_BATCH;

async function message(page) {
  await page.waitForSelector("#message:not([hidden])");
  const text = await page.textContent("#message-text");
  assert.equal(await page.textContent("#message-title"), "Error");
  await page.click("#message-ok");
  return text;
}

// vandrel-batch's message for a --set, without its program and option names.
function setMessage(setting) {
  const result = batch(BATCH, ["--steps", "0", "--set", setting]);
  assert.notEqual(result.status, 0);
  return result.err.trim().replace(/^vandrel-batch: --set: /, "");
}

async function parameterValues(page) {
  return page.$$eval("#parameters input", (inputs) => inputs.map((i) => i.value));
}

// An archive as the page writes one (its own zip.js).
const { writeZip } = await import(path.join(PAGE, "zip.js"));
async function zipOf(files) {
  const list = Object.entries(files).map(([name, text]) => ({ name, bytes: Buffer.from(text) }));
  return Buffer.from(await writeZip(list).arrayBuffer());
}

const server = await serve(PAGE);
const browser = await launch();

await run({
  async "a parameter out of range: the dialog's and --set's message, nothing changed"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=numerical`);
    await page.click("#parameters-panel summary");
    const before = await parameterValues(page);
    const cases = [
      ["Treshold", "99"], ["CRefrak", "2.5"], ["LSW", "abc"], ["Clog", "0"], ["KEP", "-70"],
      ["EPSPd", "11"], ["IPSPd", "1e400"],
    ];
    for (const [name, text] of cases) {
      await page.fill(`#param-${name}`, text);
      await page.click("#parameters-ok");
      assert.equal(await message(page), setMessage(`${name}=${text}`), `${name}=${text}`);
      // The form keeps what was typed; the cell keeps its values.
      assert.equal(await page.inputValue(`#param-${name}`), text);
      await page.click("#parameters-defaults");
      await page.click("#parameters-ok");
      assert.deepEqual(await parameterValues(page), before);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  },

  async "schedule entries and rows the editor refuses: its messages, the schedule unchanged"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=none`);
    await page.click("#schedule-panel summary");
    const before = await page.textContent("#schedule tbody");
    await page.dblclick('#schedule tbody tr[data-index="2"]');
    const entries = await page.textContent("#row-entries tbody");
    const refused = [
      ["", "10", "Please fill all fields."],
      ["100", "", "Please fill all fields."],
      ["x", "10", "Wrong data. Both values must be whole numbers."],
      ["10", "2.5", "Wrong data. Both values must be whole numbers."],
    ];
    for (const [first, second, text] of refused) {
      await page.fill("#entry-first", first);
      await page.fill("#entry-second", second);
      await page.click("#entry-add");
      assert.equal(await message(page), text, `${first}/${second}`);
      assert.equal(await page.textContent("#row-entries tbody"), entries);
    }
    await page.click("#row-cancel");

    // A random row: empty, with a zero frequency, with its frequencies the
    // wrong way round: refused at OK.
    await page.dblclick('#schedule tbody tr[data-index="3"]');
    await page.selectOption("#row-mode", "ext random");
    const clear = async () => {
      for (const box of await page.$$("#row-entries tbody input[type=checkbox]")) await box.check();
      await page.click("#entry-delete");
    };
    await clear();
    await page.click("#row-ok");
    assert.equal(await message(page), "It should be at least one frequency for given input");
    for (const [low, high, text] of [
      ["0", "20", "Wrong data. There should not be any zero values!"],
      ["80", "20", "Wrong data. The low frequency must not be above the high one!"],
    ]) {
      await page.fill("#entry-first", low);
      await page.fill("#entry-second", high);
      await page.click("#entry-add");
      await page.click("#row-ok");
      assert.equal(await message(page), text);
      await clear();
    }
    await page.click("#row-cancel");
    assert.equal(await page.textContent("#schedule tbody"), before);
    await page.close();
  },

  async "Steps that are no number: the desktop program's message, nothing run"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=none`);
    await page.fill("#steps", "2k");
    await page.press("#steps", "Enter");
    assert.equal(await message(page), "'2k' is not a valid integer value");
    assert.equal(await page.textContent("#current-step"), "0");
    await page.close();
  },

  async "a file that is not a saved simulation: the message, the simulation as it was"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=none&steps=30`);
    await page.click("#start");
    await runEnded(page);
    const work = tempDir("input");
    const notZip = path.join(work, "notes.zip");
    fs.writeFileSync(notZip, "no archive");
    await page.setInputFiles("#open-file", notZip);
    assert.equal(await message(page), "notes.zip is not a saved simulation: not a ZIP archive");

    // An archive without a simulation: the message of "Open simulation..."
    // for a folder without one, as vandrel-batch --from gives it.
    const empty = path.join(work, "empty");
    fs.mkdirSync(empty);
    fs.writeFileSync(path.join(empty, "readme.txt"), "hello");
    const expected = batch(BATCH, ["--steps", "0", "--from", empty]).err.trim()
      .replace(/^vandrel-batch: /, "").replaceAll(`${empty}/`, "/vandrel/open/");
    const archive = path.join(work, "other.zip");
    fs.writeFileSync(archive, await zipOf({ "readme.txt": "hello" }));
    await page.setInputFiles("#open-file", archive);
    assert.equal(await message(page), expected);
    assert.equal(await page.textContent("#current-step"), "30");
    await page.close();
  },

  async "the desktop program's keys: F5, F6, Ctrl+N, Page keys"() {
    const page = await openPage(browser.context, `${server.url}/index.html?views=linear&steps=1000`);
    await page.keyboard.press("F6");
    await page.waitForFunction(() => document.getElementById("current-step").textContent === "1");
    await page.keyboard.press("F5");
    await runEnded(page);
    assert.equal(await page.textContent("#current-step"), "1001");
    await page.keyboard.press("Home");
    await page.waitForFunction(() => document.getElementById("linear-page").textContent.startsWith("page 1 "));
    await page.keyboard.press("PageDown");
    await page.waitForFunction(() => document.getElementById("linear-page").textContent.startsWith("page 2 "));
    await page.keyboard.press("Control+n");
    await page.waitForFunction(() => document.getElementById("current-step").textContent === "0");
    await page.close();
  },
});

await browser.close();
await server.close();
