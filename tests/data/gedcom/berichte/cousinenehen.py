#!/usr/bin/env python3
# Writes cousinenehen.ged: 30 generations of two couples each, every husband and wife double first
# cousins (the husband a son of the one couple before, the wife a daughter of the other), and one
# daughter of the last couple. Each founder is her ancestor on hundreds of millions of lines.
import sys

GEN = 30


def roemisch(n):
    s = ""
    for w, z in ((10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")):
        while n >= w:
            s, n = s + z, n - w
    return s


out = ["0 HEAD", "1 SOUR HANDARBEIT", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"]
# Person keys: S1 (son of couple 1), T1 (daughter of couple 1), S2, T2; couple 1 of a generation is
# S1 with T2, couple 2 is S2 with T1.
namen = {"S1": ("Heinrich", "Berg", "M"), "T1": ("Agnes", "Berg", "F"),
         "S2": ("Otto", "Tal", "M"), "T2": ("Mathilde", "Tal", "F")}
eltern = {"S1": 1, "T1": 1, "S2": 2, "T2": 2}
ehe = {"S1": 1, "T2": 1, "S2": 2, "T1": 2}
for g in range(GEN):
    for k, (vor, nach, sex) in namen.items():
        out += [f"0 @{k}G{g}@ INDI", f"1 NAME {vor} {roemisch(g + 1)} /{nach}/", f"1 SEX {sex}", "1 BIRT",
                f"2 DATE {'ABT ' if g % 3 == 0 else ''}{1200 + 25 * g + (1 if sex == 'F' else 0)}"]
        if g > 0:
            out.append(f"1 FAMC @F{eltern[k]}G{g - 1}@")
        out.append(f"1 FAMS @F{ehe[k]}G{g}@")
out += ["0 @P@ INDI", "1 NAME Elisabeth /Berg/", "1 SEX F", "1 BIRT", f"2 DATE 12 MAY {1200 + 25 * GEN}",
        f"1 FAMC @F1G{GEN - 1}@"]
for g in range(GEN):
    for f, (mann, frau) in ((1, ("S1", "T2")), (2, ("S2", "T1"))):
        out += [f"0 @F{f}G{g}@ FAM", f"1 HUSB @{mann}G{g}@", f"1 WIFE @{frau}G{g}@"]
        if g + 1 < GEN:
            out += [f"1 CHIL @S{f}G{g + 1}@", f"1 CHIL @T{f}G{g + 1}@"]
        elif f == 1:
            out.append("1 CHIL @P@")
out.append("0 TRLR")
sys.stdout.write("\r\n".join(out) + "\r\n")
