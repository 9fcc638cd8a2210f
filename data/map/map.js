// The location map page: draws what the program passes to addArea on a Leaflet map that
// needs no network. Names are always inserted as text, never as markup.
(function () {
  "use strict";
  var logic = window.MapLogic;

  var map = L.map("map", {
    zoomAnimation: false,
    fadeAnimation: false,
    markerZoomAnimation: false,
    inertia: false,
    attributionControl: false,
    zoomControl: false
  });
  L.control.zoom({ position: "topright" }).addTo(map);
  var JAPAN = L.latLngBounds([24, 122], [46, 154]);
  map.fitBounds(JAPAN, { animate: false });

  var graticule = L.layerGroup().addTo(map);
  var layers = {
    adcdOk: L.layerGroup(),
    adcdNg: L.layerGroup(),
    lineOk: L.layerGroup(),
    lineNg: L.layerGroup(),
    faci: L.layerGroup(),
    mark: L.layerGroup()
  };
  Object.keys(layers).forEach(function (k) { layers[k].addTo(map); });
  var tiles = null;
  // The map and its layers, for anyone who inspects the page.
  window.mapView = { map: map, layers: layers };

  // What the page last received, for anyone who inspects it.
  window.mapState = { calls: 0, borings: [], facilities: [], areas: [], areaOk: true, job: null, kind: "" };

  function textElement(lines, className) {
    var box = document.createElement("div");
    box.className = className || "map-label";
    lines.forEach(function (line) {
      if (line === "") return;
      var row = document.createElement("div");
      row.textContent = line;
      box.appendChild(row);
    });
    return box;
  }

  function symbolMarker(lat, lon, symbol, lines) {
    var icon = L.icon({ iconUrl: symbol, iconSize: [20, 20], iconAnchor: [10, 10], tooltipAnchor: [10, 0] });
    var marker = L.marker([lat, lon], { icon: icon, keyboard: false });
    marker.bindTooltip(textElement(lines), { direction: "right" });
    return marker;
  }

  function drawGraticule() {
    graticule.clearLayers();
    var b = map.getBounds();
    var span = Math.min(b.getNorth() - b.getSouth(), b.getEast() - b.getWest());
    if (!(span > 0)) return;
    var step = logic.graticuleStep(span);
    var style = { color: "#8aa0b4", weight: 1, opacity: 0.7, interactive: false };
    var south = Math.max(-85, b.getSouth()), north = Math.min(85, b.getNorth());
    for (var lat = Math.ceil(south / step) * step; lat <= north; lat += step) {
      graticule.addLayer(L.polyline([[lat, b.getWest()], [lat, b.getEast()]], style));
      var latitude = label([lat, b.getWest()], logic.formatDms(lat), "grat-label grat-lat");
      graticule.addLayer(latitude);
      keepInside(latitude);
    }
    for (var lon = Math.ceil(b.getWest() / step) * step; lon <= b.getEast(); lon += step) {
      graticule.addLayer(L.polyline([[south, lon], [north, lon]], style));
      var longitude = label([south, lon], logic.formatDms(lon), "grat-label grat-lon");
      graticule.addLayer(longitude);
      keepInside(longitude);
    }
  }

  // A label whose line lies near the map's edge is moved inward until it shows whole, beside
  // its line: the rightmost longitude, a latitude at the top or the foot.
  function keepInside(marker) {
    var icon = marker && marker.getElement && marker.getElement();
    var text = icon && icon.firstChild;
    if (!text) return;
    var box = map.getContainer().getBoundingClientRect();
    var at = text.getBoundingClientRect();
    // Whole pixels, so that a label of a fractional width does not stay a little over.
    var dx = 0, dy = 0;
    if (at.right > box.right) dx = Math.floor(box.right - at.right);
    if (at.left + dx < box.left) dx = Math.ceil(box.left - at.left);
    if (at.bottom > box.bottom) dy = Math.floor(box.bottom - at.bottom);
    if (at.top + dy < box.top) dy = Math.ceil(box.top - at.top);
    if (dx === 0 && dy === 0) return;
    var shift = getComputedStyle(text).transform;
    text.style.transform = (shift && shift !== "none" ? shift + " " : "") + "translate(" + dx + "px, " + dy + "px)";
  }

  function label(latlng, text, className) {
    var el = document.createElement("span");
    el.textContent = text;
    return L.marker(latlng, {
      icon: L.divIcon({ className: className, html: el, iconSize: null }),
      interactive: false,
      keyboard: false
    });
  }

  map.on("moveend zoomend resize", drawGraticule);

  function setShown(key, value) {
    var shown = Number(value) !== 0;
    if (shown && !map.hasLayer(layers[key])) layers[key].addTo(map);
    if (!shown && map.hasLayer(layers[key])) map.removeLayer(layers[key]);
  }

  window.AdCdOkDisplay = function (v) { setShown("adcdOk", v); };
  window.AdCdNgDisplay = function (v) { setShown("adcdNg", v); };
  window.LineOkDisplay = function (v) { setShown("lineOk", v); };
  window.LineNgDisplay = function (v) { setShown("lineNg", v); };
  window.FaciDisplay = function (v) { setShown("faci", v); };
  window.MarkDisplay = function (v) { setShown("mark", v); };

  window.setTileUrl = function (url) {
    if (tiles) map.removeLayer(tiles);
    tiles = null;
    if (url) {
      tiles = L.tileLayer(String(url), { maxZoom: 18 });
      tiles.addTo(map);
      tiles.bringToBack();
    }
  };

  window.addArea = function (west, east, north, south, borings, facilities, kind, areas, boundarySymbol) {
    Object.keys(layers).forEach(function (k) { layers[k].clearLayers(); });
    var bounds = L.latLngBounds([]);
    var areaList = logic.parseAreas(areas);
    var job = logic.jobArea(west, east, north, south);
    var areaWord = kind === "D" ? "業務範囲" : "工事範囲";

    areaList.boxes.forEach(function (a) {
      var rect = L.rectangle([[a.south, a.west], [a.north, a.east]], {
        color: "#2e7d32", weight: 2, dashArray: "6 4", fill: false
      });
      rect.bindTooltip(textElement([a.code]), { sticky: true });
      (a.inside ? layers.adcdOk : layers.adcdNg).addLayer(rect);
      bounds.extend(rect.getBounds());
    });

    if (job) {
      var ok = areaList.ok;
      var rect = L.rectangle([[job.south, job.west], [job.north, job.east]], {
        color: ok ? "#1565c0" : "#d32f2f", weight: 3, fillOpacity: 0.08
      });
      rect.bindTooltip(textElement([areaWord + (ok ? "（正）" : "（誤）")]), { sticky: true });
      var group = ok ? layers.lineOk : layers.lineNg;
      group.addLayer(rect);
      if (boundarySymbol) {
        group.addLayer(symbolMarker((job.north + job.south) / 2, (job.west + job.east) / 2, boundarySymbol,
          [areaWord]));
      }
      bounds.extend(rect.getBounds());
    }

    var facilityList = logic.parseFacilities(facilities);
    facilityList.forEach(function (f) {
      layers.faci.addLayer(symbolMarker(f.lat, f.lon, f.symbol, [f.name, f.kind]));
      bounds.extend([f.lat, f.lon]);
    });
    var boringList = logic.parseBorings(borings);
    boringList.forEach(function (b) {
      layers.mark.addLayer(symbolMarker(b.lat, b.lon, b.symbol, [b.name]));
      bounds.extend([b.lat, b.lon]);
    });

    if (!bounds.isValid()) {
      map.fitBounds(JAPAN, { animate: false });
    } else if (bounds.getNorth() === bounds.getSouth() && bounds.getEast() === bounds.getWest()) {
      map.setView(bounds.getCenter(), 15, { animate: false });
    } else {
      map.fitBounds(bounds, { padding: [24, 24], maxZoom: 17, animate: false });
    }
    drawGraticule();

    window.mapState = {
      calls: window.mapState.calls + 1,
      borings: boringList,
      facilities: facilityList,
      areas: areaList.boxes,
      areaOk: areaList.ok,
      job: job,
      kind: kind
    };
  };
})();
