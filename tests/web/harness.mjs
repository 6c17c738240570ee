// What the browser tests share: the page served from its build folder on
// 127.0.0.1, Debian's Chromium started headless through playwright-core (no
// browser of its own is ever downloaded), vandrel-batch run into a fresh
// folder, and the readers of the files they compare.
import { chromium } from "playwright-core";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".css": "text/css", ".wasm": "application/wasm", ".zip": "application/zip", ".png": "image/png",
};

// Serves `root` (and, under /fixtures/, the files given) on a free port.
export async function serve(root, fixtures = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (url.pathname.startsWith("/fixtures/")) {
      const body = fixtures[url.pathname.slice("/fixtures/".length)];
      if (body === undefined) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { "content-type": "application/octet-stream" });
      response.end(body);
      return;
    }
    const file = path.join(root, path.normalize(url.pathname).replace(/^(\.\.[/\\])+/, ""));
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { "content-type": TYPES[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}

// Chromium as CI has it: headless, nothing from the network but the page,
// a profile of its own; without the sandbox only where it cannot have one
// (as root).
export async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "vandrel-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: process.env.VANDREL_CHROMIUM || "/usr/bin/chromium",
    headless: true, args, acceptDownloads: true, viewport: { width: 1280, height: 900 },
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// A page of the context at `url`, failing the test on any error of its own;
// `init`, a function, runs in the page before any script of its own.
export async function openPage(context, url, init = null) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  if (init) await page.addInitScript(init);
  await page.goto(url);
  await page.waitForSelector("body.ready", { timeout: 30000 });
  page.errors = errors;
  return page;
}

// Waits until the run the page started has ended.
export async function runEnded(page, timeout = 120000) {
  await page.waitForFunction(() => document.getElementById("current-step").dataset.runMs !== undefined,
    null, { timeout, polling: 50 });
}

// The bytes of a download that `action` causes.
export async function downloaded(page, action) {
  const [download] = await Promise.all([page.waitForEvent("download"), action()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

export function tempDir(tag) { return fs.mkdtempSync(path.join(os.tmpdir(), `vandrel-${tag}-`)); }

// vandrel-batch with args; its standard output, or the error's text.
export function batch(program, args) {
  try {
    return { out: execFileSync(program, args, { encoding: "latin1", stdio: ["ignore", "pipe", "pipe"] }), status: 0 };
  } catch (e) {
    return { out: e.stdout, err: e.stderr, status: e.status };
  }
}

// The trace of vandrel-batch's run with args (--trace - added), read as it
// streams out: its header and its lines from step `from` on, as one text, so
// that a long run's end is compared without keeping the whole trace.
export function batchTraceFrom(program, args, from) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, [...args, "--trace", "-"], { stdio: ["ignore", "pipe", "pipe"] });
    const kept = [];
    let rest = "", header = null, err = "";
    child.stdout.setEncoding("latin1");
    child.stdout.on("data", (chunk) => {
      const lines = (rest + chunk).split("\n");
      rest = lines.pop();
      for (const line of lines) {
        if (header === null) header = line;
        else if (Number(line.slice(0, line.indexOf(","))) >= from) kept.push(line);
      }
    });
    child.stderr.on("data", (chunk) => { err += chunk; });
    child.on("error", reject);
    child.on("close", (status) => {
      if (status !== 0) reject(new Error(`vandrel-batch ${status}: ${err}`));
      else resolve([header, ...kept, ""].join("\n") + rest);
    });
  });
}

// The files of a saved simulation folder: {name: Buffer}.
export function folderFiles(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir)) files[name] = fs.readFileSync(path.join(dir, name));
  return files;
}

// A 24-bit BMP as {width, height, rgba}, top row first.
export function readBmp(bytes) {
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  if (bytes.readUInt16LE(28) !== 24) throw new Error("not a 24-bit BMP");
  const stride = Math.ceil((width * 3) / 4) * 4;
  const rgba = new Uint8Array(width * Math.abs(height) * 4);
  for (let y = 0; y < Math.abs(height); y++) {
    const row = height > 0 ? Math.abs(height) - 1 - y : y;
    for (let x = 0; x < width; x++) {
      const p = offset + row * stride + x * 3, q = (y * width + x) * 4;
      rgba[q] = bytes[p + 2]; rgba[q + 1] = bytes[p + 1]; rgba[q + 2] = bytes[p]; rgba[q + 3] = 255;
    }
  }
  return { width, height: Math.abs(height), rgba };
}

// The pixels of a canvas of the page at its own size: {width, height, rgba}.
export async function canvasPixels(page, id) {
  return page.evaluate((canvasId) => {
    const c = document.getElementById(canvasId);
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    return { width: c.width, height: c.height, rgba: Array.from(data) };
  }, id);
}

// The members of a stored ZIP archive (what the page writes): {name: Buffer}.
export function unzipStored(bytes) {
  const files = {};
  let p = 0;
  while (bytes.readUInt32LE(p) === 0x04034b50) {
    const method = bytes.readUInt16LE(p + 8);
    const size = bytes.readUInt32LE(p + 18);
    const nameLength = bytes.readUInt16LE(p + 26);
    const extra = bytes.readUInt16LE(p + 28);
    if (method !== 0) throw new Error("a compressed member");
    const name = bytes.subarray(p + 30, p + 30 + nameLength).toString("utf8");
    const start = p + 30 + nameLength + extra;
    files[name] = bytes.subarray(start, start + size);
    p = start + size;
  }
  return files;
}

// A tiny test runner: named cases run one after another; a failure is
// reported with its case and makes the exit status 1.
export async function run(cases) {
  const only = process.env.VANDREL_WEB_CASE;
  let failed = 0;
  for (const [name, body] of Object.entries(cases)) {
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      await body();
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}\n${e && e.stack ? e.stack : e}`);
    }
  }
  process.exit(failed ? 1 : 0);
}
