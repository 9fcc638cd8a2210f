// Pure logic of the location map page: reading the texts the program passes to addArea.
// Loaded by map.html as a plain script (global MapLogic) and by the tests through require().
(function (root, factory) {
  if (typeof module === "object" && module.exports) module.exports = factory();
  else root.MapLogic = factory();
})(typeof self !== "undefined" ? self : this, function () {
  "use strict";

  var NOT_GIVEN = "99999999";

  // Degrees from a DMS text of the management files: an optional sign, then 6, 7 or 8
  // digits (2, 3 or 4 of degrees, 2 of minutes, 2 of seconds), as "354100", "1394500",
  // "-0353000". A text with a decimal point is taken as decimal degrees. NaN for an edge
  // that is not given ("", "99999999") or a text of any other form.
  function parseDms(text) {
    var t = String(text == null ? "" : text).trim();
    if (t === "" || t === NOT_GIVEN) return NaN;
    if (/^[+-]?\d+\.\d*$/.test(t)) return Number(t);
    var m = /^([+-]?)(\d{2,4})(\d{2})(\d{2})$/.exec(t);
    if (!m) return NaN;
    var minutes = Number(m[3]), seconds = Number(m[4]);
    if (minutes >= 60 || seconds >= 60) return NaN;
    var value = Number(m[2]) + minutes / 60 + seconds / 3600;
    return m[1] === "-" ? -value : value;
  }

  // Degrees from separate degree, minute and second texts (a boring's position); NaN when
  // one of them is not a number.
  function partsToDegrees(degrees, minutes, seconds) {
    var parts = [degrees, minutes, seconds].map(function (p) {
      var t = String(p == null ? "" : p).trim();
      return t === "" ? NaN : Number(t);
    });
    if (parts.some(isNaN)) return NaN;
    var value = Math.abs(parts[0]) + parts[1] / 60 + parts[2] / 3600;
    return parts[0] < 0 || String(degrees).trim().charAt(0) === "-" ? -value : value;
  }

  // A field as the program wrote it: "%", ",", "~" and "/" arrive as %25, %2C, %7E, %2F.
  function decodeField(text) {
    return String(text).replace(/%(25|2C|7E|2F)/gi, function (all, hex) {
      return String.fromCharCode(parseInt(hex, 16));
    });
  }

  function splitItems(list, separator) {
    if (list == null || list === "") return [];
    return String(list).split(separator).map(function (item) {
      return item.split(",").map(decodeField);
    });
  }

  function isNumber(v) {
    return typeof v === "number" && isFinite(v);
  }

  // Borings: lat d, m, s, lon d, m, s, symbol, flag, name. Items without a position are left out.
  function parseBorings(list) {
    var out = [];
    splitItems(list, "~").forEach(function (f) {
      var lat = partsToDegrees(f[0], f[1], f[2]);
      var lon = partsToDegrees(f[3], f[4], f[5]);
      if (!isNumber(lat) || !isNumber(lon)) return;
      out.push({ lat: lat, lon: lon, symbol: f[6] || "", inside: f[7] !== "0", name: f[8] || "" });
    });
    return out;
  }

  // Facilities: lat, -, -, lon, -, -, symbol, flag, name, kind.
  function parseFacilities(list) {
    var out = [];
    splitItems(list, "~").forEach(function (f) {
      var lat = parseDms(f[0]);
      var lon = parseDms(f[3]);
      if (!isNumber(lat) || !isNumber(lon)) return;
      out.push({ lat: lat, lon: lon, symbol: f[6] || "", inside: f[7] !== "0", name: f[8] || "", kind: f[9] || "" });
    });
    return out;
  }

  // Municipality areas: west, east, north, south (decimal degrees), code, flag. The item
  // ",,,,1" of an edition without areas, and any item without a whole box, draws nothing
  // but its flag still counts.
  function parseAreas(list) {
    var boxes = [];
    var anyOutside = false;
    splitItems(list, "/").forEach(function (f) {
      var inside = f[5] !== undefined ? f[5] !== "0" : f[4] !== "0";
      if (!inside) anyOutside = true;
      var edges = [f[0], f[1], f[2], f[3]].map(function (t) {
        var s = String(t == null ? "" : t).trim();
        return s === "" ? NaN : parseDms(s);
      });
      if (!edges.every(isNumber) || f.length < 6) return;
      boxes.push({ west: edges[0], east: edges[1], north: edges[2], south: edges[3], code: f[4], inside: inside });
    });
    return { boxes: boxes, ok: !anyOutside };
  }

  // The job's area from its four edge texts; an edge that is missing takes the opposite one
  // of its pair. Null when a whole pair is missing.
  function jobArea(west, east, north, south) {
    var w = parseDms(west), e = parseDms(east), n = parseDms(north), s = parseDms(south);
    if (!isNumber(w)) w = e;
    if (!isNumber(e)) e = w;
    if (!isNumber(n)) n = s;
    if (!isNumber(s)) s = n;
    if (![w, e, n, s].every(isNumber)) return null;
    return { west: Math.min(w, e), east: Math.max(w, e), north: Math.max(n, s), south: Math.min(n, s) };
  }

  // Spacing of the graticule in degrees: the largest of the steps below that still puts at
  // least three lines across the shorter side of the view.
  var STEPS = [10, 5, 2, 1, 30 / 60, 20 / 60, 10 / 60, 5 / 60, 2 / 60, 1 / 60, 30 / 3600, 15 / 3600, 10 / 3600,
    5 / 3600, 2 / 3600, 1 / 3600];
  function graticuleStep(spanDegrees) {
    for (var i = 0; i < STEPS.length; i++) {
      if (spanDegrees / STEPS[i] >= 3) return STEPS[i];
    }
    return STEPS[STEPS.length - 1];
  }

  // "139°45′30″" for a graticule label (rounded to the second).
  function formatDms(degrees) {
    var sign = degrees < 0 ? "-" : "";
    var total = Math.round(Math.abs(degrees) * 3600);
    var d = Math.floor(total / 3600), m = Math.floor((total % 3600) / 60), s = total % 60;
    var text = sign + d + "°";
    if (m || s) text += m + "′";
    if (s) text += s + "″";
    return text;
  }

  return {
    parseDms: parseDms,
    partsToDegrees: partsToDegrees,
    decodeField: decodeField,
    parseBorings: parseBorings,
    parseFacilities: parseFacilities,
    parseAreas: parseAreas,
    jobArea: jobArea,
    graticuleStep: graticuleStep,
    formatDms: formatDms
  };
});
