// The web edition's figures, in headless Chromium beside the native
// vandrel-batch of the same run: steps per second with no view and with
// every view, the page's weight, and the time from navigation to a page
// ready for input. Run by scripts/web_bench.sh (a benchmark, not a test).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { launch, openPage, runEnded, serve } from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;
const BATCH = process.env.VANDREL_BATCH;
const STEPS = Number(process.env.VANDREL_BENCH_STEPS || 2000000);

function nativeSeconds(views) {
  const t = process.hrtime.bigint();
  execFileSync(BATCH, ["--steps", String(STEPS), "--seed", "1", "--views", views], { stdio: "ignore" });
  return Number(process.hrtime.bigint() - t) / 1e9;
}

const server = await serve(PAGE);
const browser = await launch();
const bytes = fs.readdirSync(PAGE).reduce((s, f) => s + fs.statSync(path.join(PAGE, f)).size, 0);
const started = Date.now();
const first = await openPage(browser.context, `${server.url}/index.html?views=none`);
const ready = await first.evaluate(() => window.vandrelReady);
await first.close();
console.log(`page files: ${bytes} bytes; ready ${ready.toFixed(0)} ms after navigation (${Date.now() - started} ms with the browser's start)`);
for (const [views, steps] of [["none", STEPS], ["all", STEPS / 10]]) {
  const page = await openPage(browser.context, `${server.url}/index.html?steps=${steps}&speed=max&seed=1&views=${views}&autostart=1`);
  await runEnded(page, 600000);
  const ms = Number(await page.getAttribute("#current-step", "data-run-ms"));
  await page.close();
  const native = views === "none" ? nativeSeconds("none") : nativeSeconds("all") / 10;
  const web = steps / (ms / 1000), nat = steps / native;
  console.log(`views ${views}: page ${Math.round(web)} steps/s, vandrel-batch ${Math.round(nat)} steps/s (${(100 * web / nat).toFixed(0)} %)`);
}
await browser.close();
await server.close();
