'use strict';
// Reads every ADIF file the tests left in the folder given with two independent ADIF readers,
// tcadif and adif-parser-ts, and fails on any record either of them rejects, or on which the
// two disagree. Usage: node check_adif.js FOLDER

const fs = require('fs');
const path = require('path');
const { Field, Header, QSO } = require('tcadif');
const { AdifParser } = require('adif-parser-ts');

// A record the eQSL service can use names the QSO, its date, time, mode and band or frequency.
const REQUIRED = ['call', 'qso_date', 'time_on', 'mode'];

// What tcadif says of a field it refuses: "field enumeration check failed MODE=XX".
function refusal(e) {
  return e.field === undefined ? e.message : `${e.message} ${e.field}=${JSON.stringify(e.value)}`;
}

// tcadif's field reader, record by record: each record goes through tcadif's own QSO checks.
function read_with_tcadif(text, fail) {
  const records = [];
  let fields = [];
  for (;;) {
    const field = Field.parse(text);
    if (field === null) break;
    text = text.slice(field.bytesConsumed);
    if (field.fieldName === 'EOH') {
      try {
        new Header(Object.fromEntries(fields));
      } catch (e) {
        fail(`tcadif rejects the header: ${refusal(e)}`);
      }
      fields = [];
    } else if (field.fieldName === 'EOR') {
      const n = records.length + 1;
      try {
        new QSO(Object.fromEntries(fields));
      } catch (e) {
        fail(`tcadif rejects record ${n}: ${refusal(e)}`);
      }
      records.push(fields);
      fields = [];
    } else {
      fields.push(field.toEntry());
    }
  }
  if (fields.length > 0 || text.includes('<')) fail('tcadif finds fields after the last record');
  return records;
}

function check_file(file) {
  const problems = [];
  const fail = (what) => problems.push(what);
  // Lengths in an ADIF file count bytes: read byte for byte.
  const text = fs.readFileSync(file, 'latin1');
  const ends = (text.match(/<eor>/gi) || []).length;
  const tc = read_with_tcadif(text, fail);

  let parsed = {};
  try {
    parsed = AdifParser.parseAdi(text);
  } catch (e) {
    fail(`adif-parser-ts rejects the file: ${e.message.trim()}`);
  }
  const records = parsed.records || [];
  if (tc.length !== ends || records.length !== ends) {
    fail(`${ends} records end with <EOR>; tcadif reads ${tc.length}, ` +
         `adif-parser-ts ${records.length}`);
  }
  records.forEach((r, i) => {
    const n = i + 1;
    for (const name of REQUIRED) {
      if (!r[name]) fail(`adif-parser-ts finds no ${name} in record ${n}`);
    }
    if (!r.band && !r.freq) fail(`adif-parser-ts finds neither band nor freq in record ${n}`);
    // Both readers take the same fields with the same values, or a length is wrong.
    const mine = JSON.stringify(Object.entries(r));
    const theirs = tc[i] && JSON.stringify(tc[i].map(([k, v]) => [k.toLowerCase(), v]));
    if (theirs !== undefined && mine !== theirs) {
      fail(`the readers disagree on record ${n}: ${mine} / ${theirs}`);
    }
  });
  return { problems, records: ends };
}

function main() {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node check_adif.js FOLDER');
    process.exit(2);
  }
  const files = fs.existsSync(folder)
    ? fs.readdirSync(folder).filter((f) => f.toLowerCase().endsWith('.adi')).sort()
    : [];
  if (files.length === 0) {
    console.error(`no ADIF file in ${folder}: the tests that write ADIF left no copy`);
    process.exit(1);
  }
  let failed = 0;
  let records = 0;
  for (const f of files) {
    const { problems, records: n } = check_file(path.join(folder, f));
    records += n;
    if (problems.length > 0) {
      failed++;
      console.log(`FAIL ${f}`);
      for (const p of problems) console.log(`  ${p}`);
    }
  }
  console.log(`ADIF files read: ${files.length}, refused: ${failed}; records: ${records}`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
