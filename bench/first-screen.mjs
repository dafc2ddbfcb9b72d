// Time to a ready designer against a blank navigation to a shell asset, measured alike: every navigation
// in a fresh browser context (so both start a renderer and meet a cold cache), blank and designer
// alternating over several rounds, medians reported.
//
// "Ready" is what a user would call ready. For the designer: its toolbar (the Preview button) is visible
// and its report, the untitled one, shows its name in the toolbar; a frame has been drawn since, and the
// page then runs no task longer than 50 ms (the browser's long-task measure, a delay a click would feel)
// for QUIET_MS; the moment is where that quiet stretch began. An empty designer whose report is still on
// its way is not ready: the report's arrival redraws the whole designer in a long task of its own. For the
// blank navigation: the load event, a frame drawn, and the same quiet stretch. When the toolbar and the
// report name first showed are reported beside it.
// The page reports the moment through a binding, so neither figure waits on Playwright's polling; the
// times are Node's clock from the start of page.goto, converted from the page's own clock. The designer
// opens as the desktop window shows it, without asking for the shell's report.

import { existsSync, readFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const QUIET_MS = 100;
const READY_TIMEOUT_MS = 60_000;
const DESIGNER = { toolbar: '[data-testid="toolbar-preview"]', reportName: '[data-testid="report-name"]' };

// Runs in the page before its own scripts. `designer` is undefined for the blank navigation.
function readyProbe({ designer, quietMs }) {
  const longTaskEnds = [];
  try {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) longTaskEnds.push(entry.startTime + entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  } catch {}
  let toolbarAt = null;
  let reportAt = null;
  const shown = () => {
    if (!designer) return document.readyState === 'complete';
    const toolbar = document.querySelector(designer.toolbar);
    if (toolbarAt === null && toolbar?.checkVisibility({ visibilityProperty: true, opacityProperty: true })) toolbarAt = performance.now();
    if (reportAt === null && document.querySelector(designer.reportName)?.textContent) reportAt = performance.now();
    return toolbarAt !== null && reportAt !== null;
  };
  const waitQuiet = (since) => setTimeout(() => {
    const later = longTaskEnds.filter((end) => end > since);
    if (later.length > 0) return waitQuiet(Math.max(...later));
    globalThis.__firstScreenReady({ toolbarAt, reportAt, readyAt: since, now: performance.now() });
  }, quietMs);
  // A frame drawn with the designer in it, then the first task after that frame.
  const afterFrame = () => requestAnimationFrame(() => setTimeout(() => waitQuiet(performance.now()), 0));
  const poll = () => {
    if (!shown()) return;
    observer.disconnect();
    removeEventListener('load', poll);
    afterFrame();
  };
  const observer = new MutationObserver(poll);
  observer.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
  addEventListener('load', poll);
}

const CONTENT_TYPES = {
  '.js': 'text/javascript', '.css': 'text/css', '.html': 'text/html', '.txt': 'text/plain', '.svg': 'image/svg+xml', '.png': 'image/png',
};

// Serves the front end's files from a build on disk instead of the shell's own, so two builds can be paired
// in one run; the shell still answers /api and whatever the build does not hold.
function serveBuild(context, distDir) {
  return context.route('**/*', (route) => {
    const path = new URL(route.request().url()).pathname;
    const file = join(distDir, path === '/' ? 'index.html' : path);
    if (path.startsWith('/api/') || (path !== '/' && path.endsWith('/')) || !existsSync(file)) return route.continue();
    return route.fulfill({ body: readFileSync(file), contentType: CONTENT_TYPES[extname(file)] ?? 'application/octet-stream' });
  });
}

async function navigate(browser, url, designer, distDir) {
  const context = await browser.newContext({ locale: 'nl-NL' });
  try {
    if (distDir) await serveBuild(context, distDir);
    const page = await context.newPage();
    let report;
    const reported = new Promise((resolve) => { report = resolve; });
    await page.exposeBinding('__firstScreenReady', (_source, figures) => report({ figures, at: performance.now() }));
    await page.addInitScript(readyProbe, { designer, quietMs: QUIET_MS });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const start = performance.now();
    await page.goto(url, { waitUntil: 'commit' });
    let timer;
    const timedOut = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${url} was not ready within ${READY_TIMEOUT_MS} ms`)), READY_TIMEOUT_MS);
    });
    const { figures, at } = await Promise.race([reported, timedOut]).finally(() => clearTimeout(timer));
    // Node's clock at the report, less how long before the report the page found itself ready.
    const readyMs = at - start - (figures.now - figures.readyAt);
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
    const domContentLoadedMs = await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd);
    return {
      readyMs,
      toolbarShownMs: figures.toolbarAt ?? NaN,
      reportShownMs: figures.reportAt ?? NaN,
      pageReadyMs: figures.readyAt,
      domContentLoadedMs,
      // Time the page's main thread spent in tasks up to now (a little after ready): what the page itself
      // cost, less swayed by the machine's load than the wall clock.
      mainThreadMs: metric('TaskDuration') * 1000,
      // CPU time of the page's main thread and of its whole renderer process (compiling off the main
      // thread included): the steadiest figures on a shared machine.
      mainThreadCpuMs: metric('ThreadTime') * 1000,
      rendererCpuMs: metric('ProcessTime') * 1000,
      scriptMs: metric('ScriptDuration') * 1000,
      layoutMs: (metric('LayoutDuration') + metric('RecalcStyleDuration')) * 1000,
    };
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function medians(runs) {
  return Object.fromEntries(Object.keys(runs[0]).map((key) => [key, Math.round(median(runs.map((run) => run[key])))]));
}

/**
 * Blank navigation and ready designer, `rounds` of each, alternating which goes first. With `distDir`, both
 * navigations take the front end's files from that build (see serveBuild).
 */
export async function measureFirstScreen(browser, shellUrl, rounds, distDir) {
  const blank = [];
  const designer = [];
  const blankRun = async () => blank.push(await navigate(browser, `${shellUrl}/robots.txt`, undefined, distDir));
  const designerRun = async () => designer.push(await navigate(browser, `${shellUrl}/?embed=1`, DESIGNER, distDir));
  // One of each first, outside the figures: the shell's and the browser's first-use costs.
  await blankRun();
  await designerRun();
  blank.length = 0;
  designer.length = 0;
  for (let round = 0; round < rounds; round++) {
    for (const run of round % 2 ? [designerRun, blankRun] : [blankRun, designerRun]) await run();
  }
  const blankMedians = medians(blank);
  const designerMedians = medians(designer);
  return {
    rounds,
    blankNavigationMs: blankMedians.readyMs,
    designerReadyMs: designerMedians.readyMs,
    designerVsBlankRatio: Math.round((designerMedians.readyMs / blankMedians.readyMs) * 100) / 100,
    designerReadyEachMs: designer.map((run) => Math.round(run.readyMs)),
    blankNavigationEachMs: blank.map((run) => Math.round(run.readyMs)),
    blank: blankMedians,
    designer: designerMedians,
  };
}
