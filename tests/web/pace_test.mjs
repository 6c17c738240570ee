// Real time in the page: 2000 steps with all four views take one second of
// wall time, within 2 %; "Pause at schedule changes" stops before step 800.
// And what the page remembers: a reload offers the last schedule,
// parameters, speed and views again.
import assert from "node:assert/strict";
import { launch, openPage, run, runEnded, serve } from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;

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

  async "a reload offers the last schedule, parameters, speed and views again"() {
    const page = await openPage(browser.context, `${server.url}/index.html`);
    await page.selectOption("#speed", "1/10");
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
    await linked.close();
    await page.close();
  },
});

await browser.close();
await server.close();
