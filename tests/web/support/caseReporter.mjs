// node's TAP reporter without the cases a run leaves out by name: the runner plays one
// case a run, and the others would fill its output with a line each.
import { tap } from 'node:test/reporters';

const kLeftOut = 'test name does not match pattern';

// A case left out is completed before it is said to start, so its name is known first.
async function* withoutLeftOutCases(source) {
  const leftOut = new Set();
  for await (const event of source) {
    const key = `${event.data?.file}:${event.data?.name}`;
    if (event.data?.skip === kLeftOut) leftOut.add(key);
    if (!leftOut.has(key)) yield event;
  }
}

export default async function* caseReporter(source) {
  yield* tap(withoutLeftOutCases(source));
}
