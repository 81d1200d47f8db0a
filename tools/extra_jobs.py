#!/usr/bin/env python3
"""Job files beside the samples for comparing two builds' outputs: a
cantilever, loads at joints, a horizontal load on a sloped member, a gable.
Usage: extra_jobs.py SAMPLE_217.json SAMPLE_219.json OUTDIR"""
import copy
import json
import sys

portal, steel, out = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]


def joint(n, x, y, support=False, free=False, rr=False):
    return {"number": n, "x_m": x, "y_m": y, "support": support, "releaseH": False, "releaseV": False,
            "releaseR": rr, "cantileverFreeEnd": free}


def member(base, n, lj, rj, udl=0.0, direction="vertical", loads=()):
    m = copy.deepcopy(base)
    m.update({"number": n, "leftJoint": lj, "rightJoint": rj, "udl_kN_per_m": udl, "udlDirection": direction,
              "pointLoads": [{"value_kN": v, "distance_m": d, "direction": dr} for v, d, dr in loads]})
    return m


# A portal with a cantilever off its left knee and loads standing at joints.
j = copy.deepcopy(portal)
j["name"] = "Portal with a cantilever"
top = j["joints"][1]["y_m"]
j["joints"].append(joint(5, -2.0, top, free=True))
base = j["members"][1]
j["members"].append(member(base, 4, 5, 2, 12.0, loads=[(8.0, 0.0, "vertical"), (5.0, 1.0, "vertical")]))
# A post standing free on the right knee, loaded sideways.
knee = j["joints"][2]
j["joints"].append(joint(6, knee["x_m"], knee["y_m"] + 2.5, free=True))
j["members"].append(member(base, 5, 3, 6, 4.0, "horizontal", [(3.0, 1.5, "horizontal"), (2.0, 2.5, "vertical")]))
j["members"][1]["pointLoads"].append({"value_kN": 7.5, "distance_m": 0.0, "direction": "vertical"})
json.dump(j, open(f"{out}/cantilever.json", "w"), indent=2)

# A pitched (gable) steel frame: wind as a horizontal udl on a rafter.
g = copy.deepcopy(steel)
g["name"] = "Gable frame"
g["joints"] = [joint(1, 0, 0, True, rr=True), joint(2, 0, 5), joint(3, 6, 7), joint(4, 12, 5),
               joint(5, 12, 0, True, rr=True)]
col, raf = steel["members"][0], steel["members"][1]
g["members"] = [member(col, 1, 1, 2, 3.0, "horizontal"), member(raf, 2, 2, 3, 6.0, "vertical", [(4.0, 2.0, "horizontal")]),
                member(raf, 3, 3, 4, 6.0, "vertical", [(10.0, 3.0, "vertical")]), member(col, 4, 5, 4, 1.5, "horizontal")]
g["environmentSupports"] = 2
json.dump(g, open(f"{out}/gable.json", "w"), indent=2)

# The same gable designed in concrete, one knee loaded at the joint.
c = copy.deepcopy(g)
c["name"] = "Concrete gable"
c["designOption"] = 1
for m in c["members"]:
    m.update({"depth_mm": 400.0, "width_mm": 300.0, "steelSection": None})
c["members"][2]["pointLoads"].append({"value_kN": 6.0, "distance_m": 0.0, "direction": "vertical"})
json.dump(c, open(f"{out}/concrete-gable.json", "w"), indent=2)
