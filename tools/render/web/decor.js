// The visualizer in a web browser: the scene decorrender --web wrote, one picker per
// surface, and the design's picture composed on a canvas in layer order, the base picture
// first and then each chosen finish over it: its cut-out drawn, then its mix applied where
// the mask mixes the picture's bits with the texture's. The design code is the address's
// fragment (#c14-t4-f04), so a link opens a design and the back button undoes a choice.
//
// From a web server the page reads scene.js (scene.json as a script) and the PNG files. From
// file:// a browser marks a canvas that drew a file: picture as unreadable (no saving, no
// reading back), so there the pictures come from scripts as data: addresses:
// scene-inline.js and one script per cut-out.
"use strict";

(function () {
  const fromDisk = location.protocol === "file:";
  const canvas = document.getElementById("picture");
  const context = canvas.getContext("2d");
  const pickers = document.getElementById("pickers");
  const codeOutput = document.getElementById("code");
  const message = document.getElementById("message");

  let scene = null;
  let base = null;
  let design = [];  // per surface: the chosen finish's index, or -1 as pictured
  let comparing = false;
  let drawing = 0;  // the latest draw; an older one that finishes late draws nothing
  const pictures = new Map();  // a cut-out's PNG name: the promise of its picture
  const cutoutScripts = new Map();  // a cut-out's PNG name: what its script hands over

  function loadPicture(source) {
    return new Promise(function (resolve, reject) {
      const picture = new Image();
      picture.onload = function () { resolve(picture); };
      picture.onerror = function () { reject(new Error("cannot load the picture " + source)); };
      picture.src = source;
    });
  }

  function loadScript(source) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement("script");
      script.src = source;
      script.onload = function () { script.remove(); resolve(); };
      script.onerror = function () { script.remove(); reject(new Error("cannot load " + source)); };
      document.head.appendChild(script);
    });
  }

  let sceneData = null;  // what the scene's script hands over
  window.decorSceneLoaded = function (data) { sceneData = data; };
  window.decorCutoutLoaded = function (png, dataAddress) { cutoutScripts.set(png, dataAddress); };

  // The scene's data come from a script, not fetch(): a script holds up the page's load
  // event until it has run, and the pictures it then asks for hold it up until they are
  // here, so the first picture is drawn by the time the page reports it is loaded.
  function loadScene() {
    return loadScript(fromDisk ? "scene-inline.js" : "scene.js").then(function () {
      return sceneData;
    });
  }

  // A finish's piece (its cut-out or its mix), loaded once and made ready by prepare: from
  // its PNG, or from file:// its script.
  function piece(part, prepare) {
    const png = part.png;
    if (!pictures.has(png)) {
      const loading = (fromDisk
        ? loadScript(part.script).then(function () {
          const address = cutoutScripts.get(png);
          cutoutScripts.delete(png);  // the picture keeps it; a large catalogue keeps no copies
          return loadPicture(address);
        })
        : loadPicture(png)).then(prepare);
      loading.catch(function () { pictures.delete(png); });
      pictures.set(png, loading);
    }
    return pictures.get(png);
  }

  // The mix's two halves as bytes (R, G, B, A per pixel): the picture's bits to keep above,
  // the bits to set below.
  function mixBytes(mix) {
    return function (picture) {
      const scratch = document.createElement("canvas");
      scratch.width = mix.width;
      scratch.height = 2 * mix.height;
      const drawn = scratch.getContext("2d");
      drawn.drawImage(picture, 0, 0);
      const bytes = drawn.getImageData(0, 0, mix.width, 2 * mix.height).data;
      const half = 4 * mix.width * mix.height;
      return { keep: bytes.subarray(0, half), set: bytes.subarray(half) };
    };
  }

  // Everything a finish draws, loading what is not here yet.
  function finishPieces(finish) {
    return Promise.all([
      finish.cutout ? piece(finish.cutout, function (picture) { return picture; }) : null,
      finish.mix ? piece(finish.mix, mixBytes(finish.mix)) : null,
    ]);
  }

  // Where the mask mixes, the composition's rule (S AND M) OR (T AND NOT M), applied
  // with keep = M and set = T AND NOT M as decorrender worked them out.
  function applyMix(place, bytes) {
    const region = context.getImageData(place.x, place.y, place.width, place.height);
    const shown = region.data;
    for (let i = 0; i < shown.length; i += 4) {
      shown[i] = (shown[i] & bytes.keep[i]) | bytes.set[i];
      shown[i + 1] = (shown[i + 1] & bytes.keep[i + 1]) | bytes.set[i + 1];
      shown[i + 2] = (shown[i + 2] & bytes.keep[i + 2]) | bytes.set[i + 2];
    }
    context.putImageData(region, place.x, place.y);
  }

  // Codes: a finish's code, letter case aside, with fewer leading zeros accepted ("f4").
  function normalCode(part) {
    return part.toLowerCase().replace(/0+(?=\d+$)/, "");
  }

  function codeOf(choices) {
    return scene.surfaces.map(function (surface, s) {
      return choices[s] < 0 ? "_" : surface.finishes[choices[s]].code;
    }).join("-");
  }

  // The design a code names; throws an Error naming what is wrong.
  function parseCode(code) {
    const none = scene.surfaces.map(function () { return -1; });
    if (code === "") { return none; }
    const parts = code.split("-");
    if (parts.length !== scene.surfaces.length) {
      throw new Error("The design code " + code + " has " + parts.length + " parts; this scene has " +
                      scene.surfaces.length + " surfaces: " +
                      scene.surfaces.map(function (s) { return s.name; }).join(", ") + ".");
    }
    return parts.map(function (part, s) {
      if (part === "_") { return -1; }
      const finishes = scene.surfaces[s].finishes;
      const index = finishes.findIndex(function (f) { return normalCode(f.code) === normalCode(part); });
      if (index < 0) {
        throw new Error(scene.surfaces[s].name + " has no finish " + part + "; its finishes are " +
                        finishes.map(function (f) { return f.code; }).join(", ") + ".");
      }
      return index;
    });
  }

  function describe(choices) {
    const chosen = [];
    scene.surfaces.forEach(function (surface, s) {
      if (choices[s] >= 0) { chosen.push(surface.displayName + ": " + surface.finishes[choices[s]].name); }
    });
    return chosen.length === 0 ? "The room as pictured" : "The room with " + chosen.join(", ");
  }

  // Draws the design (or the bare room while comparing) once every picture it needs is here.
  function draw() {
    const ticket = ++drawing;
    const choices = design.slice();
    const bare = comparing;
    const layers = [];
    scene.surfaces.forEach(function (surface, s) {
      const finish = choices[s] >= 0 ? surface.finishes[choices[s]] : null;
      if (!bare && finish && (finish.cutout || finish.mix)) {
        layers.push(finishPieces(finish).then(function (pieces) {
          return { finish: finish, cutout: pieces[0], mix: pieces[1] };
        }));
      }
    });
    return Promise.all(layers).then(function (loaded) {
      if (ticket !== drawing) { return; }
      context.globalCompositeOperation = "copy";
      context.drawImage(base, 0, 0);
      context.globalCompositeOperation = "source-over";
      loaded.forEach(function (layer) {
        if (layer.cutout) {
          context.drawImage(layer.cutout, layer.finish.cutout.x, layer.finish.cutout.y);
        }
        if (layer.mix) { applyMix(layer.finish.mix, layer.mix); }
      });
      canvas.setAttribute("aria-label", bare ? "The room as pictured" : describe(choices));
      canvas.dataset.design = bare ? "" : codeOf(choices);
      canvas.dataset.comparing = bare ? "true" : "false";
    }, function (error) {
      if (ticket === drawing) { showMessage(error.message); }
    });
  }

  // The quote of the design on show, under the picture: each chosen finish's line as the
  // export priced it, their sum, the tax on it rounded half away from zero and the total, in
  // whole minor units (BigInt: exact at any size), shown in the browser's number format.
  function formatMoney(minor) {
    const digits = scene.quote.minorDigits;
    return new Intl.NumberFormat(undefined, {
      style: "currency", currency: scene.quote.currency,
      minimumFractionDigits: digits, maximumFractionDigits: digits
    }).format(Number(minor) / Math.pow(10, digits));
  }

  function lineDetail(line) {
    const parts = [];
    if (line.area_m2 > 0) {
      parts.push(new Intl.NumberFormat(undefined, { minimumFractionDigits: 2, maximumFractionDigits: 2 })
        .format(line.area_m2) + " m²");
    }
    if (line.left_out > 0) {
      parts.push(new Intl.NumberFormat(undefined, { maximumFractionDigits: 1 }).format(line.left_out * 100) +
                 " % past the horizon left out");
    }
    if (line.quantity !== null) {
      const words = { box: " boxes", piece: " pieces", m2: " m²", litre: " L" };
      parts.push(new Intl.NumberFormat(undefined, { maximumFractionDigits: 3 }).format(line.quantity) +
                 words[line.unit]);
    } else if (line.problem) {
      parts.push(line.problem);
    }
    return parts.join(", ");
  }

  function quoteRow(cells, head) {
    const row = document.createElement("tr");
    cells.forEach(function (cell, i) {
      const element = document.createElement(head && i === 0 ? "th" : "td");
      if (i === cells.length - 1) { element.className = "amount"; }
      element.append.apply(element, cell);
      row.appendChild(element);
    });
    return row;
  }

  function showQuote() {
    const section = document.getElementById("quote");
    if (!scene.quote) { section.hidden = true; return; }
    const body = section.querySelector("tbody");
    const foot = section.querySelector("tfoot");
    body.replaceChildren();
    foot.replaceChildren();
    let subtotal = 0n;
    let complete = true;
    scene.surfaces.forEach(function (surface, s) {
      if (design[s] < 0) { return; }
      const finish = surface.finishes[design[s]];
      const line = finish.quote;
      let name = document.createTextNode(finish.name + (line.code ? " (" + line.code + ")" : ""));
      if (line.link) {
        const link = document.createElement("a");
        link.href = line.link;
        link.rel = "noopener";
        link.target = "_blank";
        link.appendChild(name);
        name = link;
      }
      const detail = document.createElement("span");
      detail.className = "detail";
      detail.textContent = lineDetail(line);
      const priced = line.amount_minor !== null;
      if (priced) { subtotal += BigInt(line.amount_minor); } else { complete = false; }
      const row = quoteRow([[surface.displayName], [name, detail], [priced ? formatMoney(line.amount_minor) : "no price"]]);
      row.dataset.amountMinor = priced ? String(line.amount_minor) : "";
      body.appendChild(row);
    });
    let tax = 0n;
    if (scene.quote.taxMillionths !== null) {
      const product = subtotal * BigInt(scene.quote.taxMillionths);
      tax = product / 1000000n + (2n * (product % 1000000n) >= 1000000n ? 1n : 0n);
      foot.appendChild(quoteRow([["Subtotal"], [], [formatMoney(subtotal)]], true));
      foot.appendChild(quoteRow([["Tax " + new Intl.NumberFormat(undefined, { maximumFractionDigits: 4 })
        .format(scene.quote.taxMillionths / 10000) + " %"], [], [formatMoney(tax)]], true));
    }
    const total = subtotal + tax;
    foot.appendChild(quoteRow([[complete ? "Total" : "Total (some surfaces have no price)"], [], [formatMoney(total)]], true));
    section.dataset.totalMinor = String(total);
    section.hidden = false;
  }

  function showMessage(text) {
    message.textContent = text;
    message.hidden = text === "";
  }

  // The address names the design; a choice is a new address, so the back button undoes it.
  function showAddress() {
    let choices;
    try {
      choices = parseCode(location.hash.replace(/^#/, ""));
      showMessage("");
    } catch (error) {
      showMessage(error.message);
      choices = scene.surfaces.map(function () { return -1; });
    }
    design = choices;
    codeOutput.textContent = codeOf(design);
    scene.surfaces.forEach(function (surface, s) {
      const radios = pickers.querySelectorAll('input[name="surface-' + s + '"]');
      radios.forEach(function (radio, f) { radio.checked = design[s] === f; });
    });
    showQuote();
    return draw();
  }

  function goTo(choices) {
    const code = codeOf(choices);
    if (code !== codeOf(design)) {
      location.hash = code;
    }
  }

  function choose(s, f) {
    if (design[s] === f) { return; }
    const choices = design.slice();
    choices[s] = f;
    goTo(choices);
  }

  function moveFocus(radio, step) {
    const radios = Array.from(pickers.querySelectorAll('input[name="' + radio.name + '"]'));
    const at = radios.indexOf(radio);
    const next = step === "first" ? 0 : step === "last" ? radios.length - 1
      : (at + step + radios.length) % radios.length;
    radios[next].focus();
  }

  // Arrow keys move between a picker's finishes; Enter or Space chooses the one in focus.
  function onPickerKey(event, s, f) {
    const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1, Home: "first", End: "last" };
    if (event.key in steps) {
      event.preventDefault();
      moveFocus(event.target, steps[event.key]);
    } else if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      choose(s, f);
    }
  }

  function buildPickers() {
    scene.surfaces.forEach(function (surface, s) {
      const group = document.createElement("fieldset");
      group.className = "picker";
      group.setAttribute("role", "radiogroup");
      group.setAttribute("aria-labelledby", "surface-" + s);
      group.title = surface.displayName;
      const legend = document.createElement("legend");
      legend.id = "surface-" + s;
      legend.textContent = surface.name;
      group.appendChild(legend);
      const row = document.createElement("div");
      row.className = "finishes";
      surface.finishes.forEach(function (finish, f) {
        const label = document.createElement("label");
        label.className = "finish";
        label.title = finish.name;
        const radio = document.createElement("input");
        radio.type = "radio";
        radio.name = "surface-" + s;
        radio.value = finish.code;
        radio.addEventListener("change", function () { if (radio.checked) { choose(s, f); } });
        radio.addEventListener("keydown", function (event) { onPickerKey(event, s, f); });
        radio.addEventListener("focus", function () { finishPieces(finish).catch(function () {}); });
        label.addEventListener("pointerenter", function () { finishPieces(finish).catch(function () {}); });
        label.appendChild(radio);
        if (finish.thumbnail) {
          const thumbnail = document.createElement("img");
          thumbnail.src = finish.thumbnail;
          thumbnail.alt = "";
          label.appendChild(thumbnail);
        } else {
          const empty = document.createElement("span");
          empty.className = "empty";
          label.appendChild(empty);
        }
        const name = document.createElement("span");
        name.textContent = finish.name;
        label.appendChild(name);
        row.appendChild(label);
      });
      if (surface.finishes.length === 0) {
        const none = document.createElement("p");
        none.className = "none";
        none.textContent = "No finishes";
        row.appendChild(none);
      }
      group.appendChild(row);
      pickers.appendChild(group);
    });
  }

  // Holding the button or the picture shows the room as pictured until it is let go.
  function holdToCompare(element, keys) {
    function start(event) { if (event.button === 0) { comparing = true; draw(); } }
    function stop() { if (comparing) { comparing = false; draw(); } }
    element.addEventListener("pointerdown", start);
    ["pointerup", "pointerleave", "pointercancel", "blur"].forEach(function (type) { element.addEventListener(type, stop); });
    if (keys) {
      element.addEventListener("keydown", function (event) {
        if ((event.key === " " || event.key === "Enter") && !event.repeat) {
          event.preventDefault();
          comparing = true;
          draw();
        }
      });
      element.addEventListener("keyup", function (event) {
        if (event.key === " " || event.key === "Enter") { event.preventDefault(); stop(); }
      });
    }
  }

  function savePicture() {
    const name = (design.every(function (f) { return f < 0; }) ? "room" : codeOf(design)) + ".png";
    comparing = false;
    draw().then(function () {
      canvas.toBlob(function (blob) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      }, "image/png");
    });
  }

  function start(data) {
    scene = data;
    canvas.width = scene.width;
    canvas.height = scene.height;
    buildPickers();
    document.getElementById("reset").addEventListener("click", function () {
      goTo(scene.surfaces.map(function () { return -1; }));
    });
    holdToCompare(document.getElementById("compare"), true);
    holdToCompare(canvas, false);
    document.getElementById("save").addEventListener("click", savePicture);
    window.addEventListener("hashchange", showAddress);
    return loadPicture(scene.base).then(function (picture) {
      base = picture;
      return showAddress();
    });
  }

  loadScene().then(start).catch(function (error) {
    showMessage("The scene cannot be shown: " + error.message);
  });
})();
