// node's spec reporter without the cases a run leaves out by name: the runner plays one
// case a run, and the others would fill its output with a line each.
import { Transform } from 'node:stream';
import { spec } from 'node:test/reporters';

const kLeftOut = 'test name does not match pattern';

export default class CaseReporter extends Transform {
  constructor() {
    super({ writableObjectMode: true });
    this.spec = new spec();
    this.spec.on('data', (chunk) => this.push(chunk));
    this.leftOut = new Set();
  }

  // A case left out is completed before it is said to start.
  _transform(event, encoding, done) {
    const key = `${event.data?.file}:${event.data?.name}`;
    if (event.data?.skip === kLeftOut) this.leftOut.add(key);
    if (this.leftOut.has(key)) return done();
    this.spec.write(event, encoding, done);
  }

  _flush(done) {
    this.spec.once('end', done);
    this.spec.end();
  }
}
