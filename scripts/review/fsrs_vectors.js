#!/usr/bin/env node
// Writes the scheduler's reference vectors: review histories (early, same-day, on-time, late and
// long-gap reviews with all four ratings) scheduled by ts-fsrs 5 with fuzz and same-day learning
// steps off, the schedule the app's scheduler must reproduce.
//
// Not part of the build or CI. To regenerate, outside the repository:
//   mkdir /tmp/fsrs && cd /tmp/fsrs && npm install ts-fsrs@5
//   NODE_PATH=/tmp/fsrs/node_modules node <repo>/scripts/review/fsrs_vectors.js <repo>/tests/fixtures/review
// It writes fsrs_vectors.csv (full precision, for the scheduler's tests), schedule_in.csv and
// schedule_out.csv (the review tool's input and its expected output, four decimals).
'use strict';
const fs = require('fs');
const path = require('path');
const { fsrs, createEmptyCard, generatorParameters } = require('ts-fsrs');

const outDir = process.argv[2];
if (!outDir) {
  console.error('usage: fsrs_vectors.js <output folder>');
  process.exit(2);
}

const scheduler = fsrs(generatorParameters({ enable_fuzz: false, enable_short_term: false }));

// A fixed generator, so that the vectors are the same on every run.
let seed = 20270103;
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

const DAY = 86400000;
const start = Date.UTC(2027, 0, 4, 9, 0, 0);

// Each plan step says when the next review comes relative to the card's due date and which rating.
function history(name, plan) {
  let card = createEmptyCard(new Date(start));
  let now = start;
  const rows = [];
  for (const [when, rating] of plan) {
    if (rows.length > 0) {
      const interval = card.scheduled_days;
      if (typeof when === 'number') now += when * DAY;
      else if (when === 'early') now += Math.max(0, Math.floor(interval * 0.4)) * DAY + 3600000;
      else if (when === 'sameday') now += 2 * 3600000;
      else if (when === 'ontime') now += interval * DAY;
      else if (when === 'late') now += Math.ceil(interval * 3.5) * DAY + 1800000;
      else if (when === 'midnight') now = Math.floor(now / DAY) * DAY + DAY + 60000; // just after midnight
      else throw new Error(when);
    }
    const result = scheduler.next(card, new Date(now), rating);
    card = result.card;
    rows.push({ card: name, time: new Date(now).toISOString().replace('.000Z', 'Z'), rating,
                stability: card.stability, difficulty: card.difficulty, interval: card.scheduled_days });
  }
  return rows;
}

const plans = [];
for (const first of [1, 2, 3, 4]) plans.push([`first${first}`, [[0, first], ['ontime', 3], ['ontime', 3]]]);
plans.push(['lapses', [[0, 3], ['ontime', 3], ['ontime', 1], ['ontime', 1], ['ontime', 3], ['late', 2], ['ontime', 4]]]);
plans.push(['early', [[0, 3], ['early', 3], ['early', 4], ['early', 2], ['early', 1], ['early', 3]]]);
plans.push(['sameday', [[0, 1], ['sameday', 1], ['sameday', 3], ['sameday', 4], ['ontime', 3], ['sameday', 2]]]);
plans.push(['late', [[0, 2], ['late', 3], ['late', 2], ['late', 4], ['late', 1], ['late', 3]]]);
plans.push(['longgap', [[0, 3], [900, 3], [3000, 1], [2, 3], [10000, 4], ['ontime', 4], ['ontime', 4]]]);
plans.push(['midnight', [[0, 3], ['midnight', 3], ['midnight', 1], ['midnight', 2], ['ontime', 3]]]);
plans.push(['easyrun', [[0, 4], ['ontime', 4], ['ontime', 4], ['ontime', 4], ['ontime', 4], ['ontime', 4],
                        ['ontime', 4], ['ontime', 4], ['ontime', 4], ['ontime', 4]]]);
plans.push(['hardrun', [[0, 2], ['ontime', 2], ['ontime', 2], ['ontime', 2], ['ontime', 2], ['ontime', 1],
                        ['ontime', 2], ['ontime', 2]]]);
const whens = ['early', 'sameday', 'ontime', 'late', 'midnight'];
for (let i = 0; i < 12; ++i) {
  const plan = [[0, 1 + Math.floor(random() * 4)]];
  const length = 4 + Math.floor(random() * 10);
  for (let j = 1; j < length; ++j) {
    const when = random() < 0.1 ? Math.floor(random() * 2000) : whens[Math.floor(random() * whens.length)];
    plan.push([when, 1 + Math.floor(random() * 4)]);
  }
  plans.push([`random${i + 1}`, plan]);
}

let rows = [];
for (const [name, plan] of plans) rows = rows.concat(history(name, plan));
// The tool reads one stream in time order, so the histories are interleaved by time.
const byTime = rows.map((row, index) => ({ row, index }))
  .sort((a, b) => (a.row.time < b.row.time ? -1 : a.row.time > b.row.time ? 1 : a.index - b.index))
  .map((entry) => entry.row);

fs.mkdirSync(outDir, { recursive: true });
const full = ['card,time,rating,stability,difficulty,interval_days']
  .concat(rows.map((r) => `${r.card},${r.time},${r.rating},${r.stability},${r.difficulty},${r.interval}`));
fs.writeFileSync(path.join(outDir, 'fsrs_vectors.csv'), full.join('\n') + '\n');
fs.writeFileSync(path.join(outDir, 'schedule_in.csv'),
  byTime.map((r) => `${r.card},${r.time},${r.rating}`).join('\n') + '\n');
fs.writeFileSync(path.join(outDir, 'schedule_out.csv'),
  byTime.map((r) => `${r.card},${r.time},${r.rating},${r.stability.toFixed(4)},${r.difficulty.toFixed(4)},${r.interval}`)
    .join('\n') + '\n');
console.log(`${rows.length} reviews of ${plans.length} cards`);
