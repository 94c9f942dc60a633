// Plays the web cases a list names, one at a time, each with node's test runner in a
// process of its own: node run-cases.mjs [list] (web_cases.txt by default). A list holds
// one case name a line (# starts a comment); a line ending in * names every case whose
// name starts with the rest of it. A line that names no case fails the run, so that a
// renamed case cannot drop out of it unseen. The page is taken from HOFWELT_WEB_PAGE
// (default: build-web/page of the project).
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// Each case bounds itself; this ends a runner that hangs past every case's bound.
const kProcessBoundMilliseconds = 20 * 60 * 1000;
const kGraceMilliseconds = 10 * 1000;

// The lines of the list that name cases; exits with a message when there are none.
function readCaseList(file) {
  let text;
  try {
    text = readFileSync(file, 'utf8');
  } catch (error) {
    console.error(`cannot read the case list ${file}: ${error.message}`);
    process.exit(2);
  }
  const lines = text
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '' && !line.startsWith('#'));
  if (lines.length === 0) {
    console.error(`${file} names no case`);
    process.exit(2);
  }
  return lines;
}

function patternFor(line) {
  const prefix = line.endsWith('*') ? line.slice(0, -1) : line;
  const escaped = prefix.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return line.endsWith('*') ? `^${escaped}` : `^${escaped}$`;
}

// The counts of the TAP summary in `tap`: { pass, fail, cancelled }.
function countsOf(tap) {
  const count = (name) => Number(tap.match(new RegExp(`^# ${name} (\\d+)$`, 'm'))?.[1] ?? 0);
  return { pass: count('pass'), fail: count('fail'), cancelled: count('cancelled') };
}

function signalGroup(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch {
    // The group has ended already.
  }
}

// Runs the cases `line` names; their counts, all zero when it names none.
function runLine(line, testFiles) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'hofwelt-web-case-'));
  const tapFile = path.join(folder, 'report.tap');
  const child = spawn(
    process.execPath,
    [
      '--test',
      '--test-concurrency=1',
      `--test-name-pattern=${patternFor(line)}`,
      '--test-reporter=./support/caseReporter.mjs',
      '--test-reporter-destination=stdout',
      '--test-reporter=tap',
      `--test-reporter-destination=${tapFile}`,
      ...testFiles,
    ],
    { cwd: here, stdio: ['ignore', 'inherit', 'inherit'], detached: true },
  );
  return new Promise((resolve) => {
    // SIGTERM first: puppeteer then closes the browser, which it starts in a process
    // group of its own.
    const bound = setTimeout(() => {
      console.error(`${line}: still running after ${kProcessBoundMilliseconds / 1000} s, ended`);
      signalGroup(child, 'SIGTERM');
      setTimeout(() => signalGroup(child, 'SIGKILL'), kGraceMilliseconds).unref();
    }, kProcessBoundMilliseconds);
    child.on('exit', () => {
      clearTimeout(bound);
      let tap = '';
      try {
        tap = readFileSync(tapFile, 'utf8');
      } catch {
        // No report: the run ended before it wrote one, which counts as a failure below.
      }
      rmSync(folder, { recursive: true, force: true });
      resolve({ ...countsOf(tap), reported: tap !== '' });
    });
  });
}

async function main() {
  const listFile = path.resolve(process.argv[2] ?? path.join(here, 'web_cases.txt'));
  const testFiles = readdirSync(here)
    .filter((name) => name.endsWith('.test.mjs'))
    .sort();
  let passed = 0;
  let failed = 0;
  const unnamed = [];
  for (const line of readCaseList(listFile)) {
    const counts = await runLine(line, testFiles);
    const ran = counts.pass + counts.fail + counts.cancelled;
    passed += counts.pass;
    failed += counts.fail + counts.cancelled;
    if (!counts.reported) {
      failed += 1;
      console.error(`${line}: the run ended without a report`);
    } else if (ran === 0) {
      unnamed.push(line);
    }
  }
  for (const line of unnamed) console.error(`${listFile}: no case is named ${line}`);
  console.log(`web: ${passed} passed, ${failed + unnamed.length} failed`);
  process.exitCode = failed + unnamed.length > 0 ? 1 : 0;
}

await main();
