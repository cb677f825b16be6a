// <decor-room>: the room and its pickers as one element, for a shop's own pages.
//
//   <script type="module" src="room/decor-room.js"></script>
//   <decor-room src="room/scene.json" design="c12-t4-f04" lang="de"></decor-room>
//
// The element draws a design's picture exactly as decorrender renders it: the base
// picture, then in layer order each chosen finish's cut-out and its mix, (S AND keep) OR
// set, where the mask mixes the picture's bits with the texture's. Everything it shows
// lives in its own shadow root: the shop's style sheets cannot reach inside, and two
// elements on one page share nothing (no global name, callback or cache).
//
// Attributes: src (scene.json; without it the scene comes from scene.js beside the page, or
// from file:// scene-inline.js), design (a design code), lang (the texts' and prices'
// language; the page's otherwise), controls ("full", "compact", "none"), and address
// (present: the page's address holds the design, as index.html does). Event decor-change,
// detail {code, quote}. Styles: the custom properties --decor-accent, --decor-font,
// --decor-radius, --decor-background and the parts picture, actions, button, pickers,
// picker, finish, quote, message, shop.
//
// Safe under a strict Content-Security-Policy: no inline script or style, no eval, no
// handler attributes; the styles are a constructed style sheet; every name from the
// library reaches the page as text; links other than http(s) are dropped; scene.json is
// checked when read and a broken one shows a message inside the element.
//
// This file is both an ES module and a classic script (it imports and exports nothing):
// index.html loads it as a script, which a browser also runs from file://, where it reads
// the scene and the pictures from scripts as data: addresses (a canvas that drew a file:
// picture could not be read back). Such a script hands its data to the script element
// that loaded it by an event, so no global callback is needed.
(function () {
  "use strict";

  const kTexts = {
    en: {
      reset: "Reset", compare: "Hold to compare", compareTitle: "Hold to see the room as pictured",
      save: "Save picture", share: "Share", copied: "Link copied", asPictured: "The room as pictured",
      roomWith: "The room with ", noFinishes: "No finishes", quote: "Quote", cannotShow: "The scene cannot be shown: ",
      product: "Product page", subtotal: "Subtotal", tax: "Tax", total: "Total", totalIncomplete: "Total (some surfaces have no price)",
      noPrice: "no price", leftOut: " % past the horizon left out", units: { box: " boxes", piece: " pieces", m2: " m²", litre: " L" },
      perUnit: { box: " / box", piece: " / piece", m2: " / m²", litre: " / L" },
      tryRoom: "Try it in your room", photo: "Your photograph", widthMm: "Width (mm)", lengthMm: "Length (mm)", close: "Close", tryHint: "Drag the four corners onto a rectangle of your floor or wall and type its size. Your photograph stays on your device.", tryFinish: "Finish",
    },
    de: {
      reset: "Zurücksetzen", compare: "Halten zum Vergleichen", compareTitle: "Halten, um den Raum wie fotografiert zu sehen",
      save: "Bild speichern", share: "Teilen", copied: "Link kopiert", asPictured: "Der Raum wie fotografiert",
      roomWith: "Der Raum mit ", noFinishes: "Keine Ausführungen", quote: "Angebot", cannotShow: "Die Szene kann nicht gezeigt werden: ",
      product: "Produktseite", subtotal: "Zwischensumme", tax: "Steuer", total: "Gesamt", totalIncomplete: "Gesamt (manche Flächen haben keinen Preis)",
      noPrice: "kein Preis", leftOut: " % hinter dem Horizont nicht gerechnet", units: { box: " Kartons", piece: " Stück", m2: " m²", litre: " L" },
      perUnit: { box: " / Karton", piece: " / Stück", m2: " / m²", litre: " / L" },
      tryRoom: "In Ihrem Raum ansehen", photo: "Ihr Foto", widthMm: "Breite (mm)", lengthMm: "Länge (mm)", close: "Schließen", tryHint: "Ziehen Sie die vier Ecken auf ein Rechteck Ihres Bodens oder Ihrer Wand und geben Sie seine Maße ein. Ihr Foto bleibt auf Ihrem Gerät.", tryFinish: "Ausführung",
    },
    fr: {
      reset: "Réinitialiser", compare: "Maintenir pour comparer", compareTitle: "Maintenir pour voir la pièce telle quelle",
      save: "Enregistrer l’image", share: "Partager", copied: "Lien copié", asPictured: "La pièce telle quelle",
      roomWith: "La pièce avec ", noFinishes: "Aucune finition", quote: "Devis", cannotShow: "La scène ne peut pas être affichée : ",
      product: "Page du produit", subtotal: "Sous-total", tax: "Taxe", total: "Total", totalIncomplete: "Total (certaines surfaces n’ont pas de prix)",
      noPrice: "sans prix", leftOut: " % au-delà de l’horizon non compté", units: { box: " cartons", piece: " pièces", m2: " m²", litre: " L" },
      perUnit: { box: " / carton", piece: " / pièce", m2: " / m²", litre: " / L" },
      tryRoom: "Essayer dans votre pièce", photo: "Votre photo", widthMm: "Largeur (mm)", lengthMm: "Longueur (mm)", close: "Fermer", tryHint: "Placez les quatre coins sur un rectangle de votre sol ou mur et saisissez ses dimensions. Votre photo reste sur votre appareil.", tryFinish: "Finition",
    },
  };

  const kStyle = `
:host { display: block; font: 16px/1.4 var(--decor-font, system-ui, sans-serif); color: var(--decor-color, #222);
  --accent: var(--decor-accent, var(--decor-library-accent, #1a5fb4)); --radius: var(--decor-radius, 4px); }
:host([hidden]) { display: none; }
*, *::before, *::after { box-sizing: border-box; }
.shop { display: flex; align-items: center; gap: 8px; margin: 0 0 8px; font-weight: 600; }
.shop img { max-height: 40px; max-width: 160px; }
.shop a { color: inherit; }
.stage { max-width: 100%; }
canvas { display: block; max-width: 100%; height: auto; background: var(--decor-background, #ddd); touch-action: none; }
.actions { display: flex; flex-wrap: wrap; gap: 8px; align-items: center; margin: 10px 0; }
button { font: inherit; padding: 6px 14px; border: 1px solid #888; border-radius: var(--radius); background: #fff; color: inherit; cursor: pointer; }
button:focus-visible { outline: 3px solid var(--accent); outline-offset: 2px; }
.code { font-family: ui-monospace, monospace; opacity: 0.75; }
.quote { margin: 0 0 12px; max-width: 40em; }
.quote h2 { font-size: 1.1em; margin: 0 0 4px; }
.quote table { width: 100%; border-collapse: collapse; background: #fff; }
.quote td, .quote th { padding: 4px 8px; border-bottom: 1px solid #ddd; text-align: left; vertical-align: top; }
.quote .amount { text-align: right; white-space: nowrap; }
.quote .detail { display: block; opacity: 0.75; font-size: 0.85em; }
.quote tfoot th { font-weight: 600; }
.quote a { color: var(--accent); }
.status { opacity: 0.75; }
.message { color: #a51d2d; margin: 4px 0; }
.pickers { display: flex; flex-wrap: wrap; gap: 12px; }
.picker { border: 1px solid #bbb; border-radius: calc(var(--radius) + 2px); padding: 6px 8px 8px; margin: 0; min-width: 0; flex: 1 1 300px; background: #fff; }
.picker legend { font-weight: 600; padding: 0 4px; }
.finishes { display: flex; flex-wrap: wrap; gap: 6px; }
.finish { position: relative; display: flex; flex-direction: column; align-items: center; width: 84px; padding: 4px; border: 2px solid transparent; border-radius: var(--radius); cursor: pointer; text-align: center; font-size: 0.8em; }
.finish input { position: absolute; opacity: 0; width: 1px; height: 1px; margin: 0; }
.finish:has(input:checked) { border-color: var(--accent); background: color-mix(in srgb, var(--accent) 10%, #fff); }
.finish:has(input:focus-visible) { outline: 3px solid var(--accent); outline-offset: 1px; }
.finish img, .finish .empty { display: block; max-width: 72px; max-height: 72px; }
.finish .empty { width: 48px; height: 48px; border: 1px dashed #aaa; }
.finish a { color: var(--accent); font-size: 0.9em; }
.finish .price { font-size: 0.9em; opacity: 0.8; }
.none { opacity: 0.6; margin: 0; }
:host([controls="compact"]) .finish { width: 56px; }
:host([controls="compact"]) .finish img { max-width: 48px; max-height: 48px; }
:host([controls="compact"]) .finish .name, :host([controls="compact"]) .finish a, :host([controls="compact"]) .finish .price,
:host([controls="compact"]) .compare, :host([controls="compact"]) .save, :host([controls="compact"]) .code { display: none; }
:host([controls="none"]) .actions, :host([controls="none"]) .pickers { display: none; }
.try-panel { border: 1px solid #bbb; border-radius: calc(var(--radius) + 2px); padding: 8px; margin: 8px 0; background: #fff; }
.try-panel label { display: inline-flex; gap: 4px; align-items: center; margin: 0 12px 6px 0; }
.try-panel input[type=number] { width: 7em; font: inherit; }
.try-panel canvas { cursor: crosshair; margin-top: 6px; }
.try-panel .hint { margin: 0 0 6px; opacity: 0.8; }
@media (max-width: 420px) {
  .finish { width: 68px; }
  .finish img { max-width: 56px; max-height: 56px; }
}
`;

  // --- Reading scene.json: everything is checked, nothing is trusted. -------------------

  class SceneError extends Error {}

  function fail(where, what) { throw new SceneError(where + " " + what); }
  function isObject(value) { return value !== null && typeof value === "object" && !Array.isArray(value); }
  function text(value, where, limit) {
    if (typeof value !== "string") { fail(where, "is not text"); }
    if (value.length > (limit || 1000)) { fail(where, "is longer than " + (limit || 1000) + " characters"); }
    return value;
  }
  function whole(value, where, low, high) {
    if (!Number.isInteger(value) || value < low || value > high) {
      fail(where, "is not a whole number from " + low + " to " + high);
    }
    return value;
  }
  // A file of the site: a relative path of plain characters, never leaving the site's
  // folder; or, in the page's own script data, a PNG as a data: address.
  function file(value, where, inline) {
    text(value, where, inline ? 1e9 : 300);
    if (inline && /^data:image\/png;base64,[A-Za-z0-9+/=]*$/.test(value)) { return value; }
    if (!/^[A-Za-z0-9_][A-Za-z0-9_.\/-]*$/.test(value) || value.split("/").includes("..")) {
      fail(where, "is not a file of the site");
    }
    return value;
  }
  // An http(s) address, or nothing: any other scheme (javascript:, data:) is dropped.
  function webLink(value) {
    if (typeof value !== "string" || value.length > 2000) { return null; }
    try {
      const url = new URL(value);
      return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
    } catch (error) {
      return null;
    }
  }
  function piece(value, where, scene, inline) {
    if (value === undefined) { return null; }
    if (!isObject(value)) { fail(where, "is not an object"); }
    const width = whole(value.width, where + ".width", 1, scene.width);
    const height = whole(value.height, where + ".height", 1, scene.height);
    const part = {
      png: file(value.png, where + ".png", false),
      script: value.script === undefined ? null : file(value.script, where + ".script", false),
      x: whole(value.x, where + ".x", 0, scene.width - width),
      y: whole(value.y, where + ".y", 0, scene.height - height),
      width: width,
      height: height,
    };
    if (inline && part.script === null) { fail(where + ".script", "is missing"); }
    return part;
  }

  // The reduced levels of the pictures: each a scale, its size, and its base picture.
  function levels(value, scene) {
    if (value === undefined) { return []; }
    if (!Array.isArray(value) || value.length > 16) { fail("levels", "is not a list of at most 16 levels"); }
    return value.map(function (level, k) {
      const where = "levels[" + k + "]";
      if (!isObject(level)) { fail(where, "is not an object"); }
      return {
        scale: whole(level.scale, where + ".scale", 2, 65536),
        width: whole(level.width, where + ".width", 1, scene.width),
        height: whole(level.height, where + ".height", 1, scene.height),
        base: file(level.base, where + ".base", false),
      };
    });
  }
  // A finish's layer at each of the scene's levels, placed inside the level's picture.
  function finishLevels(value, where, scene) {
    if (value === undefined) { return null; }
    if (!Array.isArray(value) || value.length !== scene.levels.length) {
      fail(where, "does not give a layer for each of the scene's " + scene.levels.length + " levels");
    }
    return value.map(function (layer, k) {
      const at = where + "[" + k + "]";
      const size = scene.levels[k];
      if (!isObject(layer)) { fail(at, "is not an object"); }
      const width = whole(layer.width, at + ".width", 1, size.width);
      const height = whole(layer.height, at + ".height", 1, size.height);
      return {
        file: file(layer.file, at + ".file", false),
        x: whole(layer.x, at + ".x", 0, size.width - width),
        y: whole(layer.y, at + ".y", 0, size.height - height),
        width: width,
        height: height,
      };
    });
  }

  // A finish's flat swatch and how it is laid (decorscene's keys), or null.
  function swatchOf(value, where) {
    if (value === undefined) { return null; }
    if (!isObject(value)) { fail(where, "is not an object"); }
    const millimetres = function (number, at, zero) {
      if (typeof number !== "number" || !Number.isFinite(number) || number < 0 || (!zero && number === 0) || number > 1e6) {
        fail(at, "is not a size in mm");
      }
      return number;
    };
    if (!Array.isArray(value.size) || value.size.length !== 2) { fail(where + ".size", "is not [width, height]"); }
    if (!["straight", "half", "third", "herringbone"].includes(value.layout)) { fail(where + ".layout", "is not a layout"); }
    if (![0, 45, 90].includes(value.rotation)) { fail(where + ".rotation", "is not 0, 45 or 90"); }
    if (typeof value.groutColour !== "string" || !/^#[0-9A-Fa-f]{6}$/.test(value.groutColour)) {
      fail(where + ".groutColour", "is not a colour #RRGGBB");
    }
    return {
      file: file(value.file, where + ".file", false),
      width: millimetres(value.size[0], where + ".size[0]", false),
      height: millimetres(value.size[1], where + ".size[1]", false),
      layout: value.layout,
      rotation: value.rotation,
      grout: millimetres(value.grout, where + ".grout", true),
      groutColour: parseInt(value.groutColour.slice(1), 16),
      seed: value.seed === undefined ? null : whole(value.seed, where + ".seed", 0, 4294967295),
    };
  }

  // The quote's terms (tools/render/WebQuote.h): the currency, its minor digits and the tax
  // rate in millionths; null for a library without product data.
  function quoteTerms(value) {
    if (value === undefined || value === null) { return null; }
    if (!isObject(value)) { fail("quote", "is not an object"); }
    if (typeof value.currency !== "string" || !/^[A-Z]{3}$/.test(value.currency)) { fail("quote.currency", "is not a currency code"); }
    return {
      currency: value.currency,
      minorDigits: whole(value.minorDigits, "quote.minorDigits", 0, 4),
      taxMillionths: value.taxMillionths === null || value.taxMillionths === undefined ? null
        : whole(value.taxMillionths, "quote.taxMillionths", 0, 1e9),
    };
  }
  function unitOf(name, where) {
    if (!["box", "piece", "m2", "litre"].includes(name)) { fail(where, "is not a unit"); }
    return name;
  }
  // What a finish is sold as (WebQuote.h): its link and its price per unit; null without.
  function productOf(value, where) {
    if (value === undefined || value === null) { return null; }
    if (!isObject(value)) { fail(where, "is not a product"); }
    return {
      link: webLink(value.link),
      price_minor: whole(value.price_minor, where + ".price_minor", 0, Number.MAX_SAFE_INTEGER),
      unit: unitOf(value.unit, where + ".unit"),
    };
  }
  // A finish's line of the quote, as decorrender quote --json gives its surface's entry; null
  // without one. Amounts are whole minor units.
  function quoteLine(value, where) {
    if (value === undefined || value === null) { return null; }
    if (!isObject(value)) { fail(where, "is not a quote line"); }
    const optional = function (key, check) { return value[key] === undefined || value[key] === null ? null : check(value[key], where + "." + key); };
    const measure = function (number, at) {
      if (typeof number !== "number" || !Number.isFinite(number) || number < 0) { fail(at, "is not a measure"); }
      return number;
    };
    const minor = function (number, at) { return whole(number, at, 0, Number.MAX_SAFE_INTEGER); };
    const unit = optional("unit", unitOf);
    return {
      code: optional("code", function (code, at) { return text(code, at, 200); }),
      link: webLink(value.link),
      area_m2: optional("area_m2", measure) || 0,
      left_out: optional("left_out", measure) || 0,
      quantity: optional("quantity", measure),
      unit: unit,
      price_minor: optional("price_minor", minor),
      amount_minor: optional("amount_minor", minor),
      problem: optional("problem", function (problem, at) { return text(problem, at, 1000); }),
    };
  }

  // The scene as the element uses it, from what scene.json (or a script) holds; a
  // SceneError naming the first thing that is wrong.
  function checkScene(data, inline) {
    if (!isObject(data)) { throw new SceneError("it holds no scene"); }
    const scene = {
      width: whole(data.width, "width", 1, 30000),
      height: whole(data.height, "height", 1, 30000),
      base: null,
      quote: null,
      shop: null,
      surfaces: [],
    };
    scene.base = file(data.base, "base", inline);
    scene.levels = levels(data.levels, scene);
    scene.quote = quoteTerms(data.quote);
    if (data.shop !== undefined) {
      if (!isObject(data.shop)) { fail("shop", "is not an object"); }
      const shop = data.shop;
      scene.shop = {
        name: shop.name === undefined ? "" : text(shop.name, "shop.name", 200),
        logo: shop.logo === undefined ? null : file(shop.logo, "shop.logo", inline),
        accent: typeof shop.accent === "string" && /^#[0-9A-Fa-f]{6}$/.test(shop.accent) ? shop.accent : null,
        link: webLink(shop.link),
      };
    }
    if (!Array.isArray(data.surfaces) || data.surfaces.length > 200) { fail("surfaces", "is not a list of at most 200 surfaces"); }
    data.surfaces.forEach(function (surface, s) {
      const where = "surfaces[" + s + "]";
      if (!isObject(surface)) { fail(where, "is not an object"); }
      const checked = {
        name: text(surface.name, where + ".name", 200),
        displayName: surface.displayName === undefined ? text(surface.name, where + ".name", 200)
          : text(surface.displayName, where + ".displayName", 200),
        finishes: [],
      };
      if (!Array.isArray(surface.finishes) || surface.finishes.length > 10000) {
        fail(where + ".finishes", "is not a list of finishes");
      }
      surface.finishes.forEach(function (finish, f) {
        const at = where + ".finishes[" + f + "]";
        if (!isObject(finish)) { fail(at, "is not an object"); }
        const code = text(finish.code, at + ".code", 40);
        if (!/^[A-Za-z0-9]+$/.test(code)) { fail(at + ".code", "is not a finish code"); }
        const quote = quoteLine(finish.quote, at + ".quote");
        const product = productOf(finish.product, at + ".product");
        checked.finishes.push({
          code: code,
          name: text(finish.name, at + ".name", 500),
          thumbnail: finish.thumbnail === undefined ? null : file(finish.thumbnail, at + ".thumbnail", inline),
          cutout: piece(finish.cutout, at + ".cutout", scene, inline),
          mix: piece(finish.mix, at + ".mix", scene, inline),
          levels: finishLevels(finish.levels, at + ".levels", scene),
          swatch: swatchOf(finish.swatch, at + ".swatch"),
          link: product && product.link ? product.link : quote ? quote.link : null,
          quote: quote,
          product: product,
        });
      });
      scene.surfaces.push(checked);
    });
    return scene;
  }

  // --- Loading ---------------------------------------------------------------------------

  function loadPicture(source) {
    return new Promise(function (resolve, reject) {
      const picture = new Image();
      picture.onload = function () { resolve(picture); };
      picture.onerror = function () { reject(new Error("cannot load the picture " + source)); };
      picture.src = source;
    });
  }

  // Runs the script at source and resolves to the data it hands to its own script element
  // (document.currentScript.dispatchEvent(new CustomEvent("decor-data", {detail}))).
  function loadScriptData(source) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement("script");
      let data;
      let handed = false;
      script.addEventListener("decor-data", function (event) { data = event.detail; handed = true; });
      script.addEventListener("load", function () {
        script.remove();
        if (handed) { resolve(data); } else { reject(new Error(source + " hands over no data")); }
      });
      script.addEventListener("error", function () { script.remove(); reject(new Error("cannot load " + source)); });
      script.src = source;
      document.head.appendChild(script);
    });
  }

  // Codes: a finish's code, letter case aside, with fewer leading zeros accepted ("f4").
  function normalCode(part) {
    return part.toLowerCase().replace(/0+(?=\d+$)/, "");
  }

  function element(tag, properties, parent) {
    const made = document.createElement(tag);
    Object.keys(properties || {}).forEach(function (key) {
      if (key === "part") { made.setAttribute("part", properties[key]); } else { made[key] = properties[key]; }
    });
    if (parent) { parent.appendChild(made); }
    return made;
  }

  class DecorRoom extends HTMLElement {
    static get observedAttributes() { return ["design", "lang", "controls"]; }

    constructor() {
      super();
      const root = this.attachShadow({ mode: "open" });
      const sheet = new CSSStyleSheet();
      sheet.replaceSync(kStyle);
      root.adoptedStyleSheets = [sheet];
      this._sheet = sheet;
      this._root = root;
      this._scene = null;
      this._design = [];  // per surface: the chosen finish's index, or -1 as pictured
      this._comparing = false;
      this._drawing = 0;  // the latest draw; an older one that finishes late draws nothing
      this._pictures = new Map();  // a piece's file: the promise of it, made ready
      this._level = 0;  // the level shown: 0 the full pictures, k the scene's levels[k - 1]
      this._started = false;
      let loaded;
      let failed;
      this._ready = new Promise(function (resolve, reject) { loaded = resolve; failed = reject; });
      this._ready.catch(function () {});
      this._loaded = loaded;
      this._failed = failed;
      this._build();
    }

    // Resolves once the scene is read and its first design drawn; rejects with the reason
    // the scene cannot be shown.
    get ready() { return this._ready; }
    get scene() { return this._scene; }
    get design() { return this._scene ? this._codeOf(this._design) : ""; }
    set design(code) { this.setAttribute("design", code); }

    connectedCallback() {
      if (this._started) { return; }
      this._started = true;
      this._applyTexts();
      this._load().then(this._loaded, (error) => {
        this._showMessage(this._texts().cannotShow + error.message);
        this._failed(error);
      });
    }

    attributeChangedCallback(name, before, after) {
      if (name === "lang") { this._applyTexts(); this._showQuote(); this._showPrices(); }
      if (name === "design" && this._scene && after !== null && after !== this.design) {
        this._useCode(after, false);
      }
    }

    _texts() {
      const lang = (this.getAttribute("lang") || document.documentElement.lang || "en").toLowerCase();
      return kTexts[lang.split("-")[0]] || kTexts.en;
    }
    _language() { return this.getAttribute("lang") || document.documentElement.lang || undefined; }
    _followsAddress() { return this.hasAttribute("address"); }

    _build() {
      const root = this._root;
      this._shop = element("div", { className: "shop", part: "shop", hidden: true }, root);
      const stage = element("div", { className: "stage" }, root);
      this._stage = stage;
      this._canvas = element("canvas", { id: "picture", width: 1, height: 1, part: "picture" }, stage);
      this._canvas.setAttribute("role", "img");
      this._canvas.setAttribute("aria-label", "The room");
      this._context = this._canvas.getContext("2d");
      this._quote = element("section", { id: "quote", className: "quote", part: "quote", hidden: true }, root);
      this._quote.setAttribute("aria-live", "polite");
      this._quote.setAttribute("aria-labelledby", "quote-title");
      this._quoteTitle = element("h2", { id: "quote-title" }, this._quote);
      const table = element("table", {}, this._quote);
      this._quoteBody = element("tbody", {}, table);
      this._quoteFoot = element("tfoot", {}, table);
      const actions = element("div", { className: "actions", part: "actions" }, root);
      this._reset = element("button", { type: "button", id: "reset", className: "reset", part: "button" }, actions);
      this._compare = element("button", { type: "button", id: "compare", className: "compare", part: "button" }, actions);
      this._save = element("button", { type: "button", id: "save", className: "save", part: "button" }, actions);
      this._share = element("button", { type: "button", id: "share", className: "share", part: "button" }, actions);
      this._code = element("output", { id: "code", className: "code" }, actions);
      this._code.setAttribute("aria-live", "polite");
      this._status = element("span", { className: "status" }, actions);
      this._tryButton = element("button", { type: "button", className: "try", part: "button", hidden: true }, actions);
      this._buildTryPanel(root);
      this._message = element("p", { id: "message", className: "message", part: "message", hidden: true }, root);
      this._message.setAttribute("role", "alert");
      this._pickers = element("div", { id: "pickers", className: "pickers", part: "pickers" }, root);
    }

    _applyTexts() {
      const t = this._texts();
      this._reset.textContent = t.reset;
      this._compare.textContent = t.compare;
      this._compare.title = t.compareTitle;
      this._save.textContent = t.save;
      this._quoteTitle.textContent = t.quote;
      this._share.textContent = t.share;
      this._tryButton.textContent = t.tryRoom;
      this._tryTexts.hint.textContent = t.tryHint;
      this._tryTexts.photo.textContent = t.photo;
      this._tryTexts.finish.textContent = t.tryFinish;
      this._tryTexts.width.textContent = t.widthMm;
      this._tryTexts.length.textContent = t.lengthMm;
      this._tryTexts.close.textContent = t.close;
    }

    // The scene from src (fetched and checked), or beside the page from its script.
    _load() {
      const src = this.getAttribute("src");
      const fromDisk = location.protocol === "file:";
      this._fromDisk = fromDisk && !src;
      let reading;
      if (src) {
        this._folder = new URL(src, document.baseURI);
        reading = fetch(this._folder.href).then((answer) => {
          if (!answer.ok) { throw new Error("cannot read " + src + " (" + answer.status + ")"); }
          return answer.text();
        }).then(function (body) {
          let data;
          try { data = JSON.parse(body); } catch (error) { throw new SceneError(src + " is not JSON"); }
          try { return checkScene(data, false); } catch (error) {
            throw error instanceof SceneError ? new SceneError(src + ": " + error.message) : error;
          }
        });
      } else {
        // A script holds up the page's load event until it has run, and the pictures it then
        // asks for hold it up until they are here: the first picture is drawn by the time
        // the page reports it is loaded.
        this._folder = new URL(document.baseURI);
        const name = fromDisk ? "scene-inline.js" : "scene.js";
        reading = loadScriptData(name).then(function (data) {
          try { return checkScene(data, fromDisk); } catch (error) {
            throw error instanceof SceneError ? new SceneError(name + ": " + error.message) : error;
          }
        });
      }
      return reading.then((scene) => this._start(scene));
    }

    _url(name) { return name.startsWith("data:") ? name : new URL(name, this._folder).href; }

    _start(scene) {
      this._scene = scene;
      this._design = scene.surfaces.map(function () { return -1; });
      this._canvas.width = scene.width;
      this._canvas.height = scene.height;
      this._showShop();
      this._buildPickers();
      this._showPrices();
      this._reset.addEventListener("click", () => this._goTo(scene.surfaces.map(function () { return -1; })));
      this._holdToCompare(this._compare, true);
      this._holdToCompare(this._canvas, false);
      this._save.addEventListener("click", () => this._savePicture());
      this._share.addEventListener("click", () => this._shareLink());
      this._fillTryFinishes();
      if (this._followsAddress()) {
        window.addEventListener("hashchange", () => this._useCode(location.hash.replace(/^#/, ""), true));
      }
      // The canvas's shown size is the picture's, whatever level its pixels are at: as wide
      // as its container at most, never wider than the picture's own pixels.
      this._sheet.insertRule("canvas { width: 100%; max-width: " + scene.width + "px; aspect-ratio: " +
                             scene.width + " / " + scene.height + "; }", this._sheet.cssRules.length);
      this._level = this._levelToShow();
      if (scene.levels.length > 0 && !this._fromDisk && typeof ResizeObserver === "function") {
        new ResizeObserver(() => {
          const level = this._levelToShow();
          if (level !== this._level) { this._level = level; this._draw(); }
        }).observe(this._stage);
      }
      // The bare room first: the design's layers follow.
      return this._baseOf(this._level).then((base) => {
        this._canvas.width = base.naturalWidth;
        this._canvas.height = base.naturalHeight;
        this._context.drawImage(base, 0, 0);
        return this._useCode(this._startCode(), this._followsAddress());
      });
    }

    // The level for the picture's shown size in device pixels: the largest not above it, the
    // full pictures when it is shown at their size or larger (and always from file://, where
    // only the full pictures come as scripts).
    _levelToShow() {
      const scene = this._scene;
      if (this._fromDisk || scene.levels.length === 0) { return 0; }
      const shown = Math.min(this._stage.getBoundingClientRect().width, scene.width) * (window.devicePixelRatio || 1);
      if (shown >= scene.width) { return 0; }
      let chosen = scene.levels.length;
      for (let k = scene.levels.length; k >= 1; --k) {
        if (scene.levels[k - 1].width <= shown) { chosen = k; }
      }
      return chosen;
    }

    _baseOf(level) {
      const name = level === 0 ? this._scene.base : this._scene.levels[level - 1].base;
      return this._piece({ png: name, script: null }, function (picture) { return picture; });
    }

    // The design to open: the address's when the element follows it, or when it names a
    // design of this scene (a shared link); else the design attribute.
    _startCode() {
      const hash = location.hash.replace(/^#/, "");
      if (this._followsAddress()) { return hash; }
      try {
        if (hash !== "") { this._parseCode(hash); return hash; }
      } catch (error) { /* the address names something else */ }
      return this.getAttribute("design") || "";
    }

    _showShop() {
      const shop = this._scene.shop;
      // The library's colour, which the page's own --decor-accent overrides.
      if (shop && shop.accent) { this._sheet.insertRule(":host { --decor-library-accent: " + shop.accent + "; }", this._sheet.cssRules.length); }
      if (!shop || (!shop.name && !shop.logo)) { return; }
      const holder = shop.link ? element("a", { href: shop.link, rel: "noopener" }, this._shop) : this._shop;
      if (shop.logo) { element("img", { src: this._url(shop.logo), alt: shop.name }, holder); }
      if (shop.name) { element("span", { textContent: shop.name }, holder); }
      this._shop.hidden = false;
    }

    // A finish's piece (its cut-out or its mix), loaded once and made ready by prepare: from
    // its PNG, or from file:// its script.
    _piece(part, prepare) {
      const key = part.png;
      if (!this._pictures.has(key)) {
        const loading = (this._fromDisk && part.script
          ? loadScriptData(this._url(part.script)).then(function (data) {
            if (!Array.isArray(data) || typeof data[1] !== "string" || !data[1].startsWith("data:image/png;base64,")) {
              throw new Error(part.script + " holds no picture");
            }
            return loadPicture(data[1]);
          })
          : loadPicture(this._url(part.png))).then(prepare);
        loading.catch(() => { this._pictures.delete(key); });
        this._pictures.set(key, loading);
      }
      return this._pictures.get(key);
    }

    // Everything a finish draws at the level, loading what is not here yet: at the full level
    // its cut-out and its mix, at a reduced one its layer.
    _finishPieces(finish, level) {
      const same = function (picture) { return picture; };
      if (level === undefined) { level = this._level; }
      if (level > 0 && finish.levels) {
        const layer = finish.levels[level - 1];
        return Promise.all([this._piece({ png: layer.file, script: null }, same), null, layer]);
      }
      return Promise.all([
        finish.cutout ? this._piece(finish.cutout, same) : null,
        finish.mix ? this._piece(finish.mix, mixBytes(finish.mix)) : null,
        finish.cutout,
      ]);
    }

    // Where the mask mixes, the composition's rule (S AND M) OR (T AND NOT M), applied
    // with keep = M and set = T AND NOT M as decorrender worked them out.
    _applyMix(place, bytes) {
      const region = this._context.getImageData(place.x, place.y, place.width, place.height);
      const shown = region.data;
      for (let i = 0; i < shown.length; i += 4) {
        shown[i] = (shown[i] & bytes.keep[i]) | bytes.set[i];
        shown[i + 1] = (shown[i + 1] & bytes.keep[i + 1]) | bytes.set[i + 1];
        shown[i + 2] = (shown[i + 2] & bytes.keep[i + 2]) | bytes.set[i + 2];
      }
      this._context.putImageData(region, place.x, place.y);
    }

    _codeOf(choices) {
      return this._scene.surfaces.map(function (surface, s) {
        return choices[s] < 0 ? "_" : surface.finishes[choices[s]].code;
      }).join("-");
    }

    // The design a code names; throws an Error naming what is wrong.
    _parseCode(code) {
      const surfaces = this._scene.surfaces;
      if (code === "") { return surfaces.map(function () { return -1; }); }
      const parts = code.split("-");
      if (parts.length !== surfaces.length) {
        throw new Error("The design code " + code + " has " + parts.length + " parts; this scene has " +
                        surfaces.length + " surfaces: " + surfaces.map(function (s) { return s.name; }).join(", ") + ".");
      }
      return parts.map(function (part, s) {
        if (part === "_") { return -1; }
        const finishes = surfaces[s].finishes;
        const index = finishes.findIndex(function (f) { return normalCode(f.code) === normalCode(part); });
        if (index < 0) {
          throw new Error(surfaces[s].name + " has no finish " + part + "; its finishes are " +
                          finishes.map(function (f) { return f.code; }).join(", ") + ".");
        }
        return index;
      });
    }

    _describe(choices) {
      const t = this._texts();
      const chosen = [];
      this._scene.surfaces.forEach(function (surface, s) {
        if (choices[s] >= 0) { chosen.push(surface.displayName + ": " + surface.finishes[choices[s]].name); }
      });
      return chosen.length === 0 ? t.asPictured : t.roomWith + chosen.join(", ");
    }

    // An amount of whole minor units in the currency, in the element's language.
    _money(minor) {
      const terms = this._scene.quote;
      const options = {
        style: "currency", currency: terms.currency,
        minimumFractionDigits: terms.minorDigits, maximumFractionDigits: terms.minorDigits,
      };
      const value = Number(minor) / Math.pow(10, terms.minorDigits);
      try {
        return new Intl.NumberFormat(this._language(), options).format(value);
      } catch (error) {
        return new Intl.NumberFormat(undefined, options).format(value);
      }
    }

    _number(value, options) {
      try {
        return new Intl.NumberFormat(this._language(), options).format(value);
      } catch (error) {
        return new Intl.NumberFormat(undefined, options).format(value);
      }
    }

    // What a line measures: its area, what lies past the horizon, the quantity or why none.
    _lineDetail(line) {
      const t = this._texts();
      const parts = [];
      if (line.area_m2 > 0) { parts.push(this._number(line.area_m2, { minimumFractionDigits: 2, maximumFractionDigits: 2 }) + " m²"); }
      if (line.left_out > 0) { parts.push(this._number(line.left_out * 100, { maximumFractionDigits: 1 }) + t.leftOut); }
      if (line.quantity !== null && line.unit !== null) {
        parts.push(this._number(line.quantity, { maximumFractionDigits: 3 }) + t.units[line.unit]);
      } else if (line.problem) {
        parts.push(line.problem);
      }
      return parts.join(", ");
    }

    // The quote of a design: each chosen finish's line as the export priced it, their sum,
    // the tax on it rounded half away from zero and the total, in whole minor units (BigInt:
    // exact at any size), as decorrender quote adds them up; null without product data.
    _quoteOf(choices) {
      const scene = this._scene;
      if (!scene.quote) { return null; }
      const lines = [];
      let subtotal = 0n;
      let complete = true;
      scene.surfaces.forEach(function (surface, s) {
        if (choices[s] < 0) { return; }
        const finish = surface.finishes[choices[s]];
        const line = finish.quote;
        if (line && line.amount_minor !== null) { subtotal += BigInt(line.amount_minor); } else { complete = false; }
        lines.push({ surface: surface, finish: finish, line: line });
      });
      let tax = null;
      if (scene.quote.taxMillionths !== null) {
        const product = subtotal * BigInt(scene.quote.taxMillionths);
        tax = product / 1000000n + (2n * (product % 1000000n) >= 1000000n ? 1n : 0n);
      }
      const total = subtotal + (tax === null ? 0n : tax);
      return {
        lines: lines, subtotal: subtotal, tax: tax, total: total, complete: complete,
        currency: scene.quote.currency, text: this._money(total),
      };
    }

    _quoteRow(cells, head) {
      const row = element("tr", {});
      cells.forEach(function (cell, i) {
        const made = element(head && i === 0 ? "th" : "td", {}, row);
        if (i === cells.length - 1) { made.className = "amount"; }
        made.append.apply(made, cell);
      });
      return row;
    }

    _showQuote() {
      if (!this._scene) { return; }
      const quote = this._quoteOf(this._design);
      this._quote.hidden = quote === null;
      this._quoteBody.replaceChildren();
      this._quoteFoot.replaceChildren();
      if (quote === null) { delete this._quote.dataset.totalMinor; return; }
      const t = this._texts();
      quote.lines.forEach((entry) => {
        const line = entry.line;
        const label = entry.finish.name + (line && line.code ? " (" + line.code + ")" : "");
        const name = line && line.link
          ? element("a", { href: line.link, rel: "noopener", target: "_blank", textContent: label })
          : document.createTextNode(label);
        const detail = element("span", { className: "detail", textContent: line ? this._lineDetail(line) : "" });
        const priced = line !== null && line.amount_minor !== null;
        const row = this._quoteRow([[entry.surface.displayName], [name, detail],
          [priced ? this._money(line.amount_minor) : t.noPrice]]);
        row.dataset.amountMinor = priced ? String(line.amount_minor) : "";
        this._quoteBody.appendChild(row);
      });
      if (quote.tax !== null) {
        this._quoteFoot.appendChild(this._quoteRow([[t.subtotal], [], [this._money(quote.subtotal)]], true));
        this._quoteFoot.appendChild(this._quoteRow([[t.tax + " " + this._number(this._scene.quote.taxMillionths / 10000,
          { maximumFractionDigits: 4 }) + " %"], [], [this._money(quote.tax)]], true));
      }
      this._quoteFoot.appendChild(this._quoteRow([[quote.complete ? t.total : t.totalIncomplete], [], [quote.text]], true));
      this._quote.dataset.totalMinor = String(quote.total);
    }

    // The decor-change event's quote: the total in the currency's major unit (a Number, for
    // a page's basket), in minor units exactly (text), and as shown.
    _eventQuote(choices) {
      const quote = this._quoteOf(choices);
      if (quote === null) { return null; }
      return {
        amount: Number(quote.total) / Math.pow(10, this._scene.quote.minorDigits),
        minor: String(quote.total), currency: quote.currency, complete: quote.complete, text: quote.text,
      };
    }

    // Draws the design (or the bare room while comparing) once every picture it needs is here.
    _draw() {
      const ticket = ++this._drawing;
      const choices = this._design.slice();
      const bare = this._comparing;
      const level = this._level;
      const layers = [this._baseOf(level)];
      this._scene.surfaces.forEach((surface, s) => {
        const finish = choices[s] >= 0 ? surface.finishes[choices[s]] : null;
        if (!bare && finish && (finish.cutout || finish.mix)) {
          layers.push(this._finishPieces(finish, level).then(function (pieces) {
            return { finish: finish, cutout: pieces[0], mix: pieces[1], place: pieces[2] };
          }));
        }
      });
      return Promise.all(layers).then((loaded) => {
        if (ticket !== this._drawing) { return; }
        const base = loaded.shift();
        const context = this._context;
        if (this._canvas.width !== base.naturalWidth || this._canvas.height !== base.naturalHeight) {
          this._canvas.width = base.naturalWidth;
          this._canvas.height = base.naturalHeight;
        }
        context.globalCompositeOperation = "copy";
        context.drawImage(base, 0, 0);
        context.globalCompositeOperation = "source-over";
        loaded.forEach((layer) => {
          if (layer.cutout) { context.drawImage(layer.cutout, layer.place.x, layer.place.y); }
          if (layer.mix) { this._applyMix(layer.finish.mix, layer.mix); }
        });
        this._canvas.dataset.level = String(level);
        this._canvas.setAttribute("aria-label", bare ? this._texts().asPictured : this._describe(choices));
        this._canvas.dataset.design = bare ? "" : this._codeOf(choices);
        this._canvas.dataset.comparing = bare ? "true" : "false";
      }, (error) => {
        if (ticket === this._drawing) { this._showMessage(error.message); }
      });
    }

    _showMessage(message) {
      this._message.textContent = message;
      this._message.hidden = message === "";
    }

    // Shows the design of code: a wrong one shows why, and the room as pictured.
    _useCode(code, fromAddress) {
      let choices;
      try {
        choices = this._parseCode(code);
        this._showMessage("");
      } catch (error) {
        this._showMessage(error.message);
        choices = this._scene.surfaces.map(function () { return -1; });
      }
      const changed = this._codeOf(choices) !== this._codeOf(this._design) || !this._announced;
      this._announced = true;
      this._design = choices;
      const shown = this._codeOf(choices);
      this._code.textContent = shown;
      this._pickers.querySelectorAll("input[type=radio]").forEach((radio) => {
        radio.checked = this._design[Number(radio.dataset.surface)] === Number(radio.dataset.finish);
      });
      this._showQuote();
      const drawn = this._draw();
      if (changed) {
        this.dispatchEvent(new CustomEvent("decor-change", {
          bubbles: true, composed: true, detail: { code: shown, quote: this._eventQuote(choices) },
        }));
      }
      return drawn;
    }

    // A choice: following the address it is a new address, so the back button undoes it.
    _goTo(choices) {
      const code = this._codeOf(choices);
      if (code === this._codeOf(this._design)) { return; }
      if (this._followsAddress()) {
        location.hash = code;
      } else {
        this._useCode(code, false);
      }
    }

    _choose(s, f) {
      if (this._design[s] === f) { return; }
      const choices = this._design.slice();
      choices[s] = f;
      this._goTo(choices);
    }

    _moveFocus(radio, step) {
      const radios = Array.from(this._pickers.querySelectorAll('input[name="' + radio.name + '"]'));
      const at = radios.indexOf(radio);
      const next = step === "first" ? 0 : step === "last" ? radios.length - 1
        : (at + step + radios.length) % radios.length;
      radios[next].focus();
    }

    // Arrow keys move between a picker's finishes; Enter or Space chooses the one in focus.
    _onPickerKey(event, s, f) {
      const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1, Home: "first", End: "last" };
      if (event.key in steps) {
        event.preventDefault();
        this._moveFocus(event.target, steps[event.key]);
      } else if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        this._choose(s, f);
      }
    }

    _buildPickers() {
      const t = this._texts();
      this._scene.surfaces.forEach((surface, s) => {
        const group = element("fieldset", { className: "picker", part: "picker", title: surface.displayName }, this._pickers);
        group.setAttribute("role", "radiogroup");
        group.setAttribute("aria-labelledby", "surface-" + s);
        element("legend", { id: "surface-" + s, textContent: surface.name }, group);
        const row = element("div", { className: "finishes" }, group);
        surface.finishes.forEach((finish, f) => {
          const label = element("label", { className: "finish", part: "finish", title: finish.name }, row);
          const radio = element("input", { type: "radio", name: "surface-" + s, value: finish.code }, label);
          radio.dataset.surface = String(s);
          radio.dataset.finish = String(f);
          const warm = () => { this._finishPieces(finish).catch(function () {}); };
          radio.addEventListener("change", () => { if (radio.checked) { this._choose(s, f); } });
          radio.addEventListener("keydown", (event) => this._onPickerKey(event, s, f));
          radio.addEventListener("focus", warm);
          label.addEventListener("pointerenter", warm);
          if (finish.thumbnail) {
            element("img", { src: this._url(finish.thumbnail), alt: "" }, label);
          } else {
            element("span", { className: "empty" }, label);
          }
          element("span", { className: "name", textContent: finish.name }, label);
          if (finish.product && this._scene.quote) {
            const price = element("span", { className: "price" }, label);
            price.dataset.surface = String(s);
            price.dataset.finish = String(f);
          }
          if (finish.link) {
            const link = element("a", { href: finish.link, textContent: t.product, target: "_blank", rel: "noopener" }, label);
            link.setAttribute("aria-label", t.product + ": " + finish.name);
          }
        });
        if (surface.finishes.length === 0) {
          element("p", { className: "none", textContent: t.noFinishes }, row);
        }
      });
    }

    // Each finish's price per unit in its picker, in the element's language.
    _showPrices() {
      if (!this._scene) { return; }
      const t = this._texts();
      this._pickers.querySelectorAll(".price").forEach((price) => {
        const product = this._scene.surfaces[Number(price.dataset.surface)].finishes[Number(price.dataset.finish)].product;
        price.textContent = this._money(product.price_minor) + t.perUnit[product.unit];
      });
    }

    // Holding the button or the picture shows the room as pictured until it is let go.
    _holdToCompare(target, keys) {
      const start = (event) => { if (event.button === 0) { this._comparing = true; this._draw(); } };
      const stop = () => { if (this._comparing) { this._comparing = false; this._draw(); } };
      target.addEventListener("pointerdown", start);
      ["pointerup", "pointerleave", "pointercancel", "blur"].forEach(function (type) { target.addEventListener(type, stop); });
      if (keys) {
        target.addEventListener("keydown", (event) => {
          if ((event.key === " " || event.key === "Enter") && !event.repeat) {
            event.preventDefault();
            this._comparing = true;
            this._draw();
          }
        });
        target.addEventListener("keyup", (event) => {
          if (event.key === " " || event.key === "Enter") { event.preventDefault(); stop(); }
        });
      }
    }

    _savePicture() {
      const name = (this._design.every(function (f) { return f < 0; }) ? "room" : this._codeOf(this._design)) + ".png";
      this._comparing = false;
      this._draw().then(() => {
        this._canvas.toBlob((blob) => {
          const link = element("a", { href: URL.createObjectURL(blob), download: name }, this._root);
          link.click();
          link.remove();
          setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
        }, "image/png");
      });
    }

    // "Try it in your room": a photograph (a file, or the phone's camera), four corners
    // dragged onto a rectangle of the floor or wall, its two lengths, and a finish with a
    // swatch, laid live on a smaller copy of the photograph.
    _buildTryPanel(root) {
      const panel = element("div", { className: "try-panel", part: "try", hidden: true }, root);
      this._tryPanel = panel;
      const texts = {};
      texts.hint = element("p", { className: "hint" }, panel);
      const labelled = (name, control) => {
        const label = element("label", {}, panel);
        texts[name] = element("span", {}, label);
        label.appendChild(control);
        return control;
      };
      const file = element("input", { type: "file", accept: "image/*" });
      file.setAttribute("capture", "environment");
      this._tryFile = labelled("photo", file);
      this._tryFinish = labelled("finish", element("select", {}));
      this._tryWidth = labelled("width", element("input", { type: "number", min: "1", step: "any", value: "1000" }));
      this._tryLength = labelled("length", element("input", { type: "number", min: "1", step: "any", value: "1000" }));
      texts.close = element("button", { type: "button", part: "button" }, panel);
      this._tryMessage = element("p", { className: "message", hidden: true }, panel);
      this._tryCanvas = element("canvas", { width: 1, height: 1 }, panel);
      this._tryCanvas.setAttribute("role", "img");
      this._tryTexts = texts;
      this._tryButton.addEventListener("click", () => { panel.hidden = false; file.focus(); });
      texts.close.addEventListener("click", () => { panel.hidden = true; });
      file.addEventListener("change", () => { if (file.files[0]) { this.openPhoto(file.files[0]); } });
      [this._tryFinish, this._tryWidth, this._tryLength].forEach((control) => {
        control.addEventListener("input", () => this._renderTry());
      });
      this._dragged = -1;
      const at = (event) => {
        const box = this._tryCanvas.getBoundingClientRect();
        return [(event.clientX - box.left) * this._tryCanvas.width / box.width,
                (event.clientY - box.top) * this._tryCanvas.height / box.height];
      };
      this._tryCanvas.addEventListener("pointerdown", (event) => {
        if (!this._tryCorners) { return; }
        const p = at(event);
        const reach = 0.05 * Math.max(this._tryCanvas.width, this._tryCanvas.height);
        this._dragged = this._tryCorners.findIndex(function (c) { return Math.hypot(c[0] - p[0], c[1] - p[1]) <= reach; });
        if (this._dragged >= 0) { this._tryCanvas.setPointerCapture(event.pointerId); }
      });
      this._tryCanvas.addEventListener("pointermove", (event) => {
        if (this._dragged < 0) { return; }
        this._tryCorners[this._dragged] = at(event);
        this._renderTry();
      });
      ["pointerup", "pointercancel"].forEach((type) => {
        this._tryCanvas.addEventListener(type, () => {
          if (this._dragged >= 0) { this._dragged = -1; this._renderTry(); }  // at full quality
        });
      });
    }

    // The finishes that have a swatch, in the panel's list; the button only when there are any.
    _fillTryFinishes() {
      this._scene.surfaces.forEach((surface, s) => {
        surface.finishes.forEach((finish, f) => {
          if (!finish.swatch) { return; }
          const option = element("option", { value: s + "/" + f, textContent: surface.name + ": " + finish.name }, this._tryFinish);
          option.dataset.surface = String(s);
        });
      });
      this._tryButton.hidden = this._tryFinish.options.length === 0;
    }

    // Opens the panel with photo (a Blob or ImageBitmap), as choosing a file does.
    async openPhoto(photo) {
      await this._ready;
      this._tryPanel.hidden = false;
      let picture;
      try {
        picture = photo instanceof ImageBitmap ? photo : await createImageBitmap(photo, { imageOrientation: "from-image" });
      } catch (error) {
        this._showTryMessage(this._texts().photo + ": " + "no picture");
        return;
      }
      // A copy at most 900 pixels wide keeps dragging live on a phone.
      const scale = Math.min(1, 900 / picture.width);
      this._tryPhoto = scale < 1 ? await createImageBitmap(picture, { resizeWidth: Math.round(picture.width * scale), resizeHeight: Math.round(picture.height * scale), resizeQuality: "medium" }) : picture;
      const w = this._tryPhoto.width, h = this._tryPhoto.height;
      this._tryCorners = [[0.25 * w, 0.85 * h], [0.75 * w, 0.85 * h], [0.65 * w, 0.6 * h], [0.35 * w, 0.6 * h]];
      this._tryCanvas.width = w;
      this._tryCanvas.height = h;
      return this._renderTry();
    }

    _showTryMessage(message) {
      this._tryMessage.textContent = message;
      this._tryMessage.hidden = message === "";
    }

    // Lays the chosen finish on the copy, the latest call alone drawing, then the corners.
    async _renderTry() {
      if (!this._tryPhoto || this._tryFinish.value === "") { return; }
      const ticket = (this._tryTicket = (this._tryTicket || 0) + 1);
      const [s, f] = this._tryFinish.value.split("/").map(Number);
      const finish = this._scene.surfaces[s].finishes[f];
      const lengths = [Number(this._tryWidth.value), Number(this._tryLength.value)];
      const context = this._tryCanvas.getContext("2d");
      let laid = null;
      try {
        const corners = checkCorners(this._tryCorners);
        if (!(lengths[0] > 0 || lengths[1] > 0)) { throw new Error(this._texts().widthMm + ", " + this._texts().lengthMm); }
        // One length is enough: the other follows from the rectangle's shape in the picture.
        const size = completeSize(lengths, corners, this._tryPhoto.width, this._tryPhoto.height);
        const swatch = await this._piece({ png: finish.swatch.file, script: null }, pixelsOf);
        laid = await layOnPhotoCanvas(this._tryPhoto, swatch, finish.swatch, corners, size, null,
                                      this._dragged >= 0 ? 1 : 3);
        this._showTryMessage("");
      } catch (error) {
        this._showTryMessage(error.message);
      }
      if (ticket !== this._tryTicket) { return; }
      context.drawImage(laid || this._tryPhoto, 0, 0);
      context.strokeStyle = "#fff";
      context.fillStyle = "rgba(26, 95, 180, 0.8)";
      context.lineWidth = 2;
      context.beginPath();
      this._tryCorners.forEach(function (c, i) { if (i === 0) { context.moveTo(c[0], c[1]); } else { context.lineTo(c[0], c[1]); } });
      context.closePath();
      context.stroke();
      const radius = 0.015 * Math.max(this._tryCanvas.width, this._tryCanvas.height);
      this._tryCorners.forEach(function (c) {
        context.beginPath();
        context.arc(c[0], c[1], radius, 0, 2 * Math.PI);
        context.fill();
        context.stroke();
      });
      this._tryCanvas.dataset.drawn = String(ticket);
    }

    // The finish laid on a customer's photograph, which never leaves the browser (see
    // tryPhoto below).
    async tryPhoto(photo, options) {
      await this._ready;
      const o = options || {};
      const surface = this._scene.surfaces.find(function (each) { return each.name === o.surface; });
      if (!surface) { throw new Error("unknown surface " + JSON.stringify(String(o.surface))); }
      const asked = String(o.finish);
      const finish = surface.finishes.find(function (each) {
        return normalCode(each.code) === normalCode(asked) || each.name === asked;
      });
      if (!finish) { throw new Error("unknown finish " + JSON.stringify(asked) + " of " + surface.name); }
      if (!finish.swatch) { throw new Error("the finish " + finish.name + " has no swatch to lay on a photograph"); }
      const corners = checkCorners(o.corners);
      const given = o.size;
      const length = function (v) { return typeof v === "number" && v > 0 && Number.isFinite(v); };
      if (!Array.isArray(given) || given.length !== 2 || !(length(given[0]) || length(given[1])) ||
          !given.every(function (v) { return length(v) || v === null || v === undefined; })) {
        throw new Error("the size is not [width, height] in mm (one of them may be null)");
      }
      let reference = null;
      if (o.reference !== undefined) {
        if (typeof o.reference !== "string" || !/^#[0-9A-Fa-f]{6}$/.test(o.reference)) { throw new Error("the reference is not a colour #RRGGBB"); }
        reference = parseInt(o.reference.slice(1), 16);
      }
      let picture;
      try {
        picture = photo instanceof ImageBitmap ? photo : await createImageBitmap(photo, { imageOrientation: "from-image" });
      } catch (error) {
        throw new Error("the photograph is no picture");
      }
      const size = completeSize(given, corners, picture.width, picture.height);
      const swatch = await this._piece({ png: finish.swatch.file, script: null }, pixelsOf);
      return layOnPhoto(picture, swatch, finish.swatch, corners, size, reference);
    }

    // The page's address with the design in its fragment.
    get shareAddress() {
      const url = new URL(location.href);
      url.hash = this.design;
      return url.href;
    }

    // The Web Share API where there is one, else the address copied.
    _shareLink() {
      const address = this.shareAddress;
      const t = this._texts();
      if (navigator.share) {
        navigator.share({ url: address, title: document.title }).catch(function () {});
        return;
      }
      const shown = () => { this._status.textContent = t.copied; };
      const written = navigator.clipboard ? navigator.clipboard.writeText(address) : Promise.reject(new Error());
      written.then(shown, () => { this._status.textContent = address; });
    }
  }

  // --- "Try it in your room": a finish laid on a photograph ---------------------------
  //
  // The four corners are the image points of the (0, 0), (W, 0), (W, H), (0, H) mm corners of
  // a rectangle on the photographed surface (decorscene's order). Each pixel inside them is
  // mapped to the surface's plane through the homography, takes 3 x 3 samples of the pattern
  // (the swatch repeated at its real size with its grout, in its layout and rotation, each
  // piece varied by the seed, as decorscene lays it) averaged in linear light, and keeps the photograph's own light: times Y / Yref, Y the photograph's
  // luminance there and Yref its mean over the rectangle, or the reference colour's. Every
  // other pixel is the photograph's own. The work is cut into pieces of rows by count, and
  // the browser runs other tasks between them.

  function checkCorners(corners) {
    if (!Array.isArray(corners) || corners.length !== 4 || !corners.every(function (c) {
      return Array.isArray(c) && c.length === 2 && c.every(function (v) { return typeof v === "number" && Number.isFinite(v); });
    })) {
      throw new Error("the corners are not four [x, y] points");
    }
    let sign = 0;
    for (let i = 0; i < 4; ++i) {
      const a = corners[i];
      const b = corners[(i + 1) % 4];
      const c = corners[(i + 2) % 4];
      const cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
      if (cross === 0 || (sign !== 0 && Math.sign(cross) !== sign)) { throw new Error("the corners cross"); }
      sign = Math.sign(cross);
    }
    return corners;
  }

  // The homography taking the unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) to q.
  function squareToQuad(q) {
    const [x0, y0] = q[0], [x1, y1] = q[1], [x2, y2] = q[2], [x3, y3] = q[3];
    const dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const det = dx1 * dy2 - dx2 * dy1;
    const g = (sx * dy2 - dx2 * sy) / det;
    const h = (dx1 * sy - sx * dy1) / det;
    return [x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1];
  }
  // The rectangle's width over its height, seen through a camera of square pixels whose
  // principal point is the picture's centre: the focal length that makes the two sides'
  // directions at right angles, then their lengths through it. When a pair of sides is
  // parallel in the picture that focal length is not fixed, and a phone's usual one (26 mm
  // on a 35 mm film's diagonal) stands in.
  function rectangleRatio(corners, width, height) {
    const m = squareToQuad(corners.map(function (c) { return [c[0] - width / 2, c[1] - height / 2]; }));
    const a1 = m[0], b1 = m[3], c1 = m[6], a2 = m[1], b2 = m[4], c2 = m[7];
    let f2 = -(a1 * a2 + b1 * b2) / (c1 * c2);
    if (!(Math.abs(c1 * c2) > 1e-12) || !(f2 > 0) || !Number.isFinite(f2)) {
      f2 = Math.pow(26 / 43.27 * Math.hypot(width, height), 2);
    }
    return Math.sqrt((a1 * a1 + b1 * b1) / f2 + c1 * c1) / Math.sqrt((a2 * a2 + b2 * b2) / f2 + c2 * c2);
  }
  // [width, height] with a missing one worked out from the rectangle's ratio.
  function completeSize(size, corners, width, height) {
    const has = function (v) { return typeof v === "number" && v > 0; };
    if (has(size[0]) && has(size[1])) { return size; }
    const ratio = rectangleRatio(corners, width, height);
    return has(size[0]) ? [size[0], size[0] / ratio] : [size[1] * ratio, size[1]];
  }

  function invert3(m) {
    const [a, b, c, d, e, f, g, h, i] = m;
    const A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const det = a * A + b * B + c * C;
    return [A / det, -(b * i - c * h) / det, (b * f - c * e) / det,
            B / det, (a * i - c * g) / det, -(a * f - c * d) / det,
            C / det, -(a * h - b * g) / det, (a * e - b * d) / det];
  }

  const kToLinear = new Float64Array(256).map(function (unused, v) {
    const c = v / 255;
    return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
  });
  function toLevel(linear) {
    const c = linear <= 0 ? 0 : linear >= 1 ? 1 : linear;
    const v = c <= 0.0031308 ? c * 12.92 : 1.055 * Math.pow(c, 1 / 2.4) - 0.055;
    return Math.round(255 * v);
  }
  function luminance(r, g, b) { return 0.2126 * kToLinear[r] + 0.7152 * kToLinear[g] + 0.0722 * kToLinear[b]; }

  function pixelsOf(picture) {
    const scratch = document.createElement("canvas");
    scratch.width = picture.naturalWidth;
    scratch.height = picture.naturalHeight;
    const drawn = scratch.getContext("2d");
    drawn.drawImage(picture, 0, 0);
    return drawn.getImageData(0, 0, scratch.width, scratch.height);
  }

  // Lets the browser run other tasks (a message, not a timer: a headless browser's virtual
  // time may stand still).
  function pause() {
    return new Promise(function (resolve) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function () { channel.port1.close(); resolve(); };
      channel.port2.postMessage(0);
    });
  }

  // decorscene's hash of a piece (i, j), the seed and a salt: the finaliser of MurmurHash3
  // over 64 bits.
  const kMask64 = (1n << 64n) - 1n;
  function pieceHash(i, j, seed, salt) {
    let h = (BigInt.asUintN(64, BigInt(i)) * 0x9E3779B97F4A7C15n) & kMask64;
    h ^= ((BigInt.asUintN(64, BigInt(j)) + 0x632BE59BD9B4E019n) & kMask64) * 0xC2B2AE3D27D4EB4Fn & kMask64;
    h ^= (BigInt(seed) << 32n) | BigInt(salt);
    h ^= h >> 33n;
    h = (h * 0xFF51AFD7ED558CCDn) & kMask64;
    h ^= h >> 33n;
    h = (h * 0xC4CEB9FE1A85EC53n) & kMask64;
    h ^= h >> 33n;
    return Number(h & 0xFFFFFFFFn);
  }
  function unit(h) { return (h >>> 8) / (1 << 24); }

  // The pattern's colour in linear light at (x, y) mm of the plane, added to out: the pattern
  // as decorscene lays it (tools/decorscene/FinishPattern.cpp and Swatch.cpp).
  function patternSampler(swatch, keys) {
    const width = keys.width, height = keys.height, grout = keys.grout, half = grout / 2;
    const cellW = width + grout, cellH = height + grout;
    const cos = keys.rotation === 90 ? 0 : keys.rotation === 45 ? Math.SQRT1_2 : 1;
    const sin = keys.rotation === 90 ? 1 : keys.rotation === 45 ? Math.SQRT1_2 : 0;
    const offset = keys.layout === "half" ? 0.5 : keys.layout === "third" ? 1 / 3 : 0;
    const groutLinear = [kToLinear[(keys.groutColour >> 16) & 255], kToLinear[(keys.groutColour >> 8) & 255], kToLinear[keys.groutColour & 255]];
    const w = swatch.width, h = swatch.height;
    // The swatch in linear light and its levels, each a 2 x 2 average of the one before, as
    // decorscene's mip chain: a far pixel reads the level of its footprint, not moiré.
    const first = new Float32Array(3 * w * h);
    for (let i = 0; i < w * h; ++i) {
      first[3 * i] = kToLinear[swatch.data[4 * i]];
      first[3 * i + 1] = kToLinear[swatch.data[4 * i + 1]];
      first[3 * i + 2] = kToLinear[swatch.data[4 * i + 2]];
    }
    const levels = [{ w: w, h: h, texels: first }];
    while (levels[levels.length - 1].w > 1 || levels[levels.length - 1].h > 1) {
      const up = levels[levels.length - 1];
      const lw = Math.max(1, up.w >> 1), lh = Math.max(1, up.h >> 1);
      const texels = new Float32Array(3 * lw * lh);
      for (let y = 0; y < lh; ++y) {
        for (let x = 0; x < lw; ++x) {
          const x0 = Math.min(up.w - 1, 2 * x), x1 = Math.min(up.w - 1, 2 * x + 1);
          const y0 = Math.min(up.h - 1, 2 * y), y1 = Math.min(up.h - 1, 2 * y + 1);
          for (let c = 0; c < 3; ++c) {
            texels[3 * (y * lw + x) + c] = 0.25 * (up.texels[3 * (y0 * up.w + x0) + c] + up.texels[3 * (y0 * up.w + x1) + c] +
                                                   up.texels[3 * (y1 * up.w + x0) + c] + up.texels[3 * (y1 * up.w + x1) + c]);
          }
        }
      }
      levels.push({ w: lw, h: lh, texels: texels });
    }
    // Texels a millimetre, along the swatch's denser side.
    const density = Math.max(w / width, h / height);
    const vary = typeof keys.seed === "number";
    const variations = new Map();  // a piece's "i,j,turned": [turned round, shift s, shift up]
    const variation = function (i, j, turned) {
      const key = i + "," + j + "," + (turned ? 1 : 0);
      let v = variations.get(key);
      if (!v) {
        v = [(pieceHash(i, j, keys.seed, turned ? 1 : 0) & 1) === 1,
             unit(pieceHash(i, j, keys.seed, 2)), unit(pieceHash(i, j, keys.seed, 3))];
        variations.set(key, v);
      }
      return v;
    };
    const bilinear = function (level, s, t, weight, out) {
      const lw = level.w, lh = level.h, texels = level.texels;
      const fx = (s - Math.floor(s)) * lw - 0.5, fy = (t - Math.floor(t)) * lh - 0.5;
      const x0f = Math.floor(fx), y0f = Math.floor(fy);
      const ax = fx - x0f, ay = fy - y0f;
      const x0 = (x0f % lw + lw) % lw, y0 = (y0f % lh + lh) % lh;
      const x1 = x0 + 1 === lw ? 0 : x0 + 1, y1 = y0 + 1 === lh ? 0 : y0 + 1;
      const a00 = 3 * (y0 * lw + x0), a10 = 3 * (y0 * lw + x1), a01 = 3 * (y1 * lw + x0), a11 = 3 * (y1 * lw + x1);
      const w00 = weight * (1 - ax) * (1 - ay), w10 = weight * ax * (1 - ay), w01 = weight * (1 - ax) * ay, w11 = weight * ax * ay;
      for (let c = 0; c < 3; ++c) {
        out[c] += w00 * texels[a00 + c] + w10 * texels[a10 + c] + w01 * texels[a01 + c] + w11 * texels[a11 + c];
      }
    };
    let lod = 0;  // the level to read, with its fraction: set per pixel by the caller
    let spacing = 0;  // the millimetres between samples, likewise
    const inPiece = function (lu, lv, i, j, turned, out) {
      // The piece covers the sample in proportion to how far inside it lies against the
      // footprint, as decorscene covers a grout edge; the grout has the rest.
      // A footprint past half a piece covers pieces and grout in proportion to their areas.
      let cover = 1;
      if (grout > 0 && 2 * spacing > Math.min(width, height)) {
        cover = width * height / (cellW * cellH);
      } else if (grout > 0) {
        const inside = Math.min(lu - half, half + width - lu, lv - half, half + height - lv);
        cover = Math.min(1, Math.max(0, 0.5 + inside / Math.max(spacing, 1e-9)));
      }
      if (cover < 1) {
        out[0] += (1 - cover) * groutLinear[0]; out[1] += (1 - cover) * groutLinear[1]; out[2] += (1 - cover) * groutLinear[2];
        if (cover === 0) { return; }
      }
      let s = (lu - half) / width;
      let up = (lv - half) / height;
      if (vary) {
        const v = variation(i, j, turned);
        if (v[0]) { s = 1 - s; up = 1 - up; }
        s += v[1];
        up += v[2];
      }
      // Bilinear between the four nearest texels of the two nearest levels, the picture
      // repeating both ways; t runs from the swatch's top row.
      const t = 1 - up;
      const l0 = Math.min(levels.length - 1, Math.floor(lod));
      const a = l0 === levels.length - 1 ? 0 : lod - l0;
      bilinear(levels[l0], s, t, cover * (1 - a), out);
      if (a > 0) { bilinear(levels[l0 + 1], s, t, cover * a, out); }
    };
    const sample = function (x, y, out) {
      const u = cos * x + sin * y;
      const v = -sin * x + cos * y;
      if (keys.layout !== "herringbone") {
        const j = Math.floor(v / cellH);
        const shift = (j * offset - Math.floor(j * offset)) * cellW;
        const i = Math.floor((u - shift) / cellW);
        inPiece(u - shift - i * cellW, v - j * cellH, i, j, false, out);
        return;
      }
      // The herringbone's lattice (see FinishPattern.cpp): a plank along X, [0, L) x [0, w),
      // and one along Y, [-w, 0) x [0, L), repeated by (w, w) and (L, -L).
      const len = cellW, wid = cellH;
      const b = (u - v) / (2 * len);
      for (let j = Math.floor(b - 0.5); j <= Math.floor(b + 1); ++j) {
        const qx = u - j * len, qy = v + j * len;
        let i = Math.floor(qy / wid);
        let lx = qx - i * wid, ly = qy - i * wid;
        if (lx >= 0 && lx < len) { inPiece(lx, ly, i, j, false, out); return; }
        i = Math.floor(qx / wid) + 1;
        lx = qx - i * wid;
        ly = qy - i * wid;
        if (ly >= 0 && ly < len) { inPiece(ly, -lx, i, j, true, out); return; }
      }
      inPiece(0, 0, 0, 0, false, out);
    };
    // footprint: the millimetres between the samples.
    sample.footprint = function (footprint) {
      spacing = footprint;
      const texels = footprint * density;
      lod = texels > 1 ? Math.log2(texels) : 0;
    };
    return sample;
  }

  async function layOnPhoto(picture, swatch, keys, corners, size, reference) {
    const canvas = await layOnPhotoCanvas(picture, swatch, keys, corners, size, reference);
    return new Promise(function (resolve, reject) {
      canvas.toBlob(function (blob) {
        if (blob) { resolve(blob); } else { reject(new Error("cannot make the picture")); }
      }, "image/png");
    });
  }

  // samples: the pattern's samples a pixel each way (3; 1 while corners are dragged).
  async function layOnPhotoCanvas(picture, swatch, keys, corners, size, reference, samples) {
    const width = picture.width, height = picture.height;
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    context.drawImage(picture, 0, 0);
    const image = context.getImageData(0, 0, width, height);
    const data = image.data;
    // Image to plane (mm): the inverse of plane to image, the unit square scaled by the size.
    const toImage = squareToQuad(corners);
    const toSquare = invert3(toImage);
    const inside = function (x, y) {
      for (let i = 0; i < 4; ++i) {
        const a = corners[i], b = corners[(i + 1) % 4];
        const cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
        if ((cross < 0) !== (signOf < 0) && cross !== 0) { return false; }
      }
      return true;
    };
    const a0 = corners[0], a1 = corners[1], a2 = corners[2];
    const signOf = (a1[0] - a0[0]) * (a2[1] - a1[1]) - (a1[1] - a0[1]) * (a2[0] - a1[0]);
    const left = Math.max(0, Math.floor(Math.min(...corners.map(function (c) { return c[0]; }))));
    const right = Math.min(width, Math.ceil(Math.max(...corners.map(function (c) { return c[0]; }))));
    const top = Math.max(0, Math.floor(Math.min(...corners.map(function (c) { return c[1]; }))));
    const bottom = Math.min(height, Math.ceil(Math.max(...corners.map(function (c) { return c[1]; }))));
    const rowsAPiece = Math.max(1, Math.floor(20000 / Math.max(1, right - left)));
    // The rectangle's mean luminance, unless a reference colour gives it.
    let mean = 0;
    let count = 0;
    for (let y = top; y < bottom; ++y) {
      for (let x = left; x < right; ++x) {
        if (!inside(x + 0.5, y + 0.5)) { continue; }
        const at = 4 * (y * width + x);
        mean += luminance(data[at], data[at + 1], data[at + 2]);
        ++count;
      }
      if ((y - top) % rowsAPiece === rowsAPiece - 1) { await pause(); }
    }
    const yref = reference !== null ? luminance((reference >> 16) & 255, (reference >> 8) & 255, reference & 255)
      : count > 0 ? mean / count : 1;
    const sample = patternSampler(swatch, keys);
    const sum = [0, 0, 0];
    const n = samples || 3;
    for (let y = top; y < bottom; ++y) {
      for (let x = left; x < right; ++x) {
        if (!inside(x + 0.5, y + 0.5)) { continue; }
        sum[0] = sum[1] = sum[2] = 0;
        // The pixel's footprint on the plane, over the samples a side.
        const plane = function (px, py) {
          const w = toSquare[6] * px + toSquare[7] * py + toSquare[8];
          return [(toSquare[0] * px + toSquare[1] * py + toSquare[2]) / w * size[0],
                  (toSquare[3] * px + toSquare[4] * py + toSquare[5]) / w * size[1]];
        };
        const p0 = plane(x + 0.5, y + 0.5), px1 = plane(x + 1.5, y + 0.5), py1 = plane(x + 0.5, y + 1.5);
        sample.footprint(Math.max(Math.hypot(px1[0] - p0[0], px1[1] - p0[1]), Math.hypot(py1[0] - p0[0], py1[1] - p0[1])) / n);
        for (let j = 0; j < n; ++j) {
          for (let i = 0; i < n; ++i) {
            const ix = x + (i + 0.5) / n, iy = y + (j + 0.5) / n;
            const w = toSquare[6] * ix + toSquare[7] * iy + toSquare[8];
            const u = (toSquare[0] * ix + toSquare[1] * iy + toSquare[2]) / w * size[0];
            const v = (toSquare[3] * ix + toSquare[4] * iy + toSquare[5]) / w * size[1];
            sample(u, v, sum);
          }
        }
        const at = 4 * (y * width + x);
        const light = yref > 0 ? luminance(data[at], data[at + 1], data[at + 2]) / yref : 1;
        data[at] = toLevel(sum[0] / (n * n) * light);
        data[at + 1] = toLevel(sum[1] / (n * n) * light);
        data[at + 2] = toLevel(sum[2] / (n * n) * light);
      }
      if ((y - top) % rowsAPiece === rowsAPiece - 1) { await pause(); }
    }
    context.putImageData(image, 0, 0);
    return canvas;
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

  if (!customElements.get("decor-room")) {
    customElements.define("decor-room", DecorRoom);
  }
})();
