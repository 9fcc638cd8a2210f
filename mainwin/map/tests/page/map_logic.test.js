// The page's reading of the texts the program passes to addArea.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const logic = require(path.join(__dirname, "..", "..", "..", "..", "data", "map", "map-logic.js"));

const near = (actual, expected) => assert.ok(Math.abs(actual - expected) < 1e-9, `${actual} != ${expected}`);

test("DMS texts of 6, 7 and 8 digits, signed, and decimal degrees", () => {
  const cases = [
    ["353015", 35 + 30 / 60 + 15 / 3600],
    ["0353015", 35 + 30 / 60 + 15 / 3600],
    ["1353015", 135 + 30 / 60 + 15 / 3600],
    ["01394500", 139.75],
    ["-0353000", -35.5],
    ["-353000", -35.5],
    ["+1394500", 139.75],
    [" 354100 ", 35 + 41 / 60],
    ["139.728611", 139.728611],
  ];
  for (const [text, degrees] of cases) near(logic.parseDms(text), degrees);
  for (const text of ["", "99999999", "35300", "123456789", "356000", "353060", "35°30′", "abcdef", null, undefined]) {
    assert.ok(Number.isNaN(logic.parseDms(text)), String(text));
  }
});

test("field escapes are undone after the split, so separators in names survive", () => {
  assert.equal(logic.decodeField("a%2Cb%7Ec%2Fd%25e"), "a,b~c/d%e");
  assert.equal(logic.decodeField("%252C"), "%2C");
  assert.equal(logic.decodeField("<b>x</b>\"\\"), "<b>x</b>\"\\");
  const borings = logic.parseBorings("35,41,00,139,45,00,in.png,1,No%2C1 %7E <b>~35,30,00,139,45,30.5,out.png,0,");
  assert.equal(borings.length, 2);
  assert.deepEqual(
    { name: borings[0].name, symbol: borings[0].symbol, inside: borings[0].inside },
    { name: "No,1 ~ <b>", symbol: "in.png", inside: true });
  near(borings[0].lat, 35 + 41 / 60);
  near(borings[1].lon, 139 + 45 / 60 + 30.5 / 3600);
  assert.equal(borings[1].inside, false);
});

test("items without a readable position are left out, the rest stays", () => {
  assert.equal(logic.parseBorings("").length, 0);
  const borings = logic.parseBorings("35,x,00,139,45,00,a,1,bad~35,41,00,139,45,00,a,1,good");
  assert.deepEqual(borings.map((b) => b.name), ["good"]);
  const facilities = logic.parseFacilities(
    "0354100,,,1394500,,,f.png,1,橋,橋梁~北,,,1394500,,,f.png,1,壊れ,不明~-0353000,,,1394500,,,f.png,0,南,水門");
  assert.deepEqual(facilities.map((f) => [f.name, f.kind, f.inside]), [["橋", "橋梁", true], ["南", "水門", false]]);
  near(facilities[1].lat, -35.5);
});

test("the no-area item draws nothing and leaves the verdict OK", () => {
  assert.deepEqual(logic.parseAreas(",,,,1"), { boxes: [], ok: true });
  assert.deepEqual(logic.parseAreas(""), { boxes: [], ok: true });
});

test("municipality boxes and the verdict: any area apart from the job makes it NG", () => {
  const both = "139.728611,139.780000,35.705833,35.673611,13101,1/137.6,138.15,35.683333,35.283333,20205 20205001,0";
  const areas = logic.parseAreas(both);
  assert.equal(areas.ok, false);
  assert.deepEqual(areas.boxes.map((a) => [a.code, a.inside]), [["13101", true], ["20205 20205001", false]]);
  near(areas.boxes[0].west, 139.728611);
  assert.equal(logic.parseAreas(both.split("/").reverse().join("/")).ok, false);
  // A box with an edge missing is not drawn, but its flag still counts.
  const partial = logic.parseAreas(",139.78,35.70,35.67,13101,0");
  assert.deepEqual(partial, { boxes: [], ok: false });
});

test("the job's area takes the opposite edge for a missing one", () => {
  assert.deepEqual(logic.jobArea("1394400", "1394600", "0354200", "0354030"),
    { west: 139 + 44 / 60, east: 139 + 46 / 60, north: 35.7, south: 35 + 40.5 / 60 });
  const collapsed = logic.jobArea("99999999", "1394600", "", "354030");
  assert.equal(collapsed.west, collapsed.east);
  assert.equal(collapsed.north, collapsed.south);
  assert.equal(logic.jobArea("1394400", "1394600", "99999999", ""), null);
  assert.equal(logic.jobArea("", "", "", ""), null);
});

test("graticule spacing and labels", () => {
  assert.equal(logic.graticuleStep(30), 10);
  assert.equal(logic.graticuleStep(3), 1);
  near(logic.graticuleStep(0.05), 1 / 60);
  near(logic.graticuleStep(1e-6), 1 / 3600);
  assert.equal(logic.formatDms(139.75), "139°45′");
  assert.equal(logic.formatDms(35 + 41 / 60 + 30 / 3600), "35°41′30″");
  assert.equal(logic.formatDms(-35.5), "-35°30′");
  assert.equal(logic.formatDms(140), "140°");
});
