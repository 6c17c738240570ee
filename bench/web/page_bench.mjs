// The web edition's figures, in headless Chromium beside the native
// vandrel-batch of the same run: steps per second with no view and with
// every view, the page's weight, and the time from navigation to a page
// ready for input. Run by scripts/web_bench.sh (a benchmark, not a test).
//
// Runs of VANDREL_BENCH_STEPS steps (default 10,000,000; a tenth with every
// view), long enough that neither the program's start nor the browser's
// compiling of the page's code for speed counts for much. A shared machine
// makes single runs noisy: the page and vandrel-batch take
// turns, VANDREL_BENCH_REPETITIONS times (default 5), and the median and the
// best of each are printed, the ratio of the medians being the figure.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { launch, openPage, runEnded, serve } from "./harness.mjs";

const PAGE = process.env.VANDREL_PAGE_DIR;
const BATCH = process.env.VANDREL_BATCH;
const STEPS = Number(process.env.VANDREL_BENCH_STEPS || 10000000);
const REPETITIONS = Number(process.env.VANDREL_BENCH_REPETITIONS || 5);

function nativeStepsPerSecond(views, steps) {
  const t = process.hrtime.bigint();
  execFileSync(BATCH, ["--steps", String(steps), "--seed", "1", "--views", views], { stdio: "ignore" });
  return steps / (Number(process.hrtime.bigint() - t) / 1e9);
}

async function pageStepsPerSecond(browser, url, views, steps) {
  const page = await openPage(browser.context, `${url}/index.html?steps=${steps}&speed=max&seed=1&views=${views}&autostart=1`);
  await runEnded(page, 600000);
  const ms = Number(await page.getAttribute("#current-step", "data-run-ms"));
  await page.close();
  return steps / (ms / 1000);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const best = (xs) => Math.max(...xs);
const fmt = (x) => `${(x / 1e6).toFixed(2)} M`;

const server = await serve(PAGE);
const browser = await launch();
const bytes = fs.readdirSync(PAGE).reduce((s, f) => s + fs.statSync(path.join(PAGE, f)).size, 0);
const readyTimes = [];
for (let i = 0; i < REPETITIONS; i++) {
  const page = await openPage(browser.context, `${server.url}/index.html?views=none`);
  readyTimes.push(await page.evaluate(() => window.vandrelReady));
  await page.close();
}
console.log(`page files: ${bytes} bytes; ready after navigation: median ${median(readyTimes).toFixed(0)} ms, ` +
  `slowest ${Math.max(...readyTimes).toFixed(0)} ms`);
for (const [views, steps] of [["none", STEPS], ["all", STEPS / 10]]) {
  const web = [], nat = [];
  for (let i = 0; i < REPETITIONS; i++) {
    web.push(await pageStepsPerSecond(browser, server.url, views, steps));
    nat.push(nativeStepsPerSecond(views, steps));
  }
  console.log(`views ${views}: page median ${fmt(median(web))} steps/s (best ${fmt(best(web))}), ` +
    `vandrel-batch median ${fmt(median(nat))} (best ${fmt(best(nat))}): ` +
    `${(100 * median(web) / median(nat)).toFixed(0)} % (best to best ${(100 * best(web) / best(nat)).toFixed(0)} %)`);
}
await browser.close();
await server.close();
