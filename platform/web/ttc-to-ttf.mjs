// Writes the first face of a TrueType collection (.ttc) as a plain font file (.ttf), which
// browsers take as a web font (they refuse collections).
//   node platform/web/ttc-to-ttf.mjs IN.ttc OUT.ttf
// A file that is not a collection is copied as it is.
import { readFileSync, writeFileSync } from "node:fs";

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error("usage: node ttc-to-ttf.mjs IN.ttc OUT.ttf");
  process.exit(2);
}
const src = readFileSync(input);
if (src.toString("latin1", 0, 4) !== "ttcf") {
  writeFileSync(output, src);
  process.exit(0);
}
const fail = (why) => {
  console.error(`ttc-to-ttf: ${input}: ${why}`);
  process.exit(1);
};
if (src.length < 16 || src.readUInt32BE(8) < 1) fail("no face in the collection");
const face = src.readUInt32BE(12);
if (face + 12 > src.length) fail("the first face lies outside the file");
const count = src.readUInt16BE(face + 4);
if (count === 0 || count > 512 || face + 12 + count * 16 > src.length) fail("a bad table directory");
const tables = [];
for (let i = 0; i < count; i++) {
  const at = face + 12 + i * 16;
  const offset = src.readUInt32BE(at + 8), length = src.readUInt32BE(at + 12);
  if (offset + length > src.length) fail("a table lies outside the file");
  tables.push({ record: src.subarray(at, at + 16), offset, length });
}
const headerSize = 12 + count * 16;
let size = headerSize;
for (const t of tables) size += (t.length + 3) & ~3;
const out = Buffer.alloc(size);
src.copy(out, 0, face, face + 12);
let at = headerSize;
tables.forEach((t, i) => {
  t.record.copy(out, 12 + i * 16);
  out.writeUInt32BE(at, 12 + i * 16 + 8);
  src.copy(out, at, t.offset, t.offset + t.length);
  at += (t.length + 3) & ~3;
});
writeFileSync(output, out);
