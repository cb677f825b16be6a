#!/usr/bin/env python3
"""The designs of a scene library as a user would render them with Pillow: load the
pictures, paste each surface's texture through its inverted mask onto the base picture,
save. What decorrender is measured against (bench/script_ratio.sh).

    pillow_render.py PLAN_DIR OUT_DIR [jpg|png] [QUALITY]

PLAN_DIR holds plan.json and the pictures that bench_script_setup wrote."""
import json
import os
import sys

from PIL import Image, ImageOps


def main():
    plan_dir, out_dir = sys.argv[1], sys.argv[2]
    kind = sys.argv[3] if len(sys.argv) > 3 else "jpg"
    quality = int(sys.argv[4]) if len(sys.argv) > 4 else 90
    with open(os.path.join(plan_dir, "plan.json")) as f:
        plan = json.load(f)

    def load(name):
        return Image.open(os.path.join(plan_dir, name)).convert("RGB")

    base = load(plan["base"])
    layers = []
    for layer in plan["layers"]:
        # Black in a mask is the surface: the texture shows where the mask is dark.
        mask = ImageOps.invert(load(layer["mask"]).convert("L"))
        box = (layer["x"], layer["y"])
        textures = [load(t).crop((0, 0) + mask.size) for t in layer["textures"]]
        layers.append((mask, box, textures))

    os.makedirs(out_dir, exist_ok=True)
    for design in plan["designs"]:
        picture = base.copy()
        for (mask, box, textures), finish in zip(layers, design["finishes"]):
            picture.paste(textures[finish], box, mask)
        path = os.path.join(out_dir, design["file"] + "." + kind)
        if kind == "jpg":
            picture.save(path, "JPEG", quality=quality)
        else:
            picture.save(path, "PNG")


if __name__ == "__main__":
    main()
