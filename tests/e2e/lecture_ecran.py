# A screenshot's zone read as pixels, to find on the screen what a scenario clicks: the rows and spans
# of a colour (a button's border, a selected row, a box's frame) rather than fixed coordinates.
import subprocess


class Zone:
    """The pixels of (x, y, width, height) of a PNG, in screen coordinates."""

    def __init__(self, chemin, zone, env=None):
        self.x, self.y, self.largeur, self.hauteur = zone
        r = subprocess.run(["convert", chemin, "-crop", "%dx%d+%d+%d" % (self.largeur, self.hauteur, self.x, self.y), "+repage",
                            "-depth", "8", "ppm:-"], capture_output=True, env=env)
        donnees = r.stdout if r.returncode == 0 else b""
        # P6 <width> <height> 255, then the RGB triplets
        champs, debut = [], 0
        while len(champs) < 4 and debut < len(donnees):
            while debut < len(donnees) and donnees[debut:debut + 1].isspace():
                debut += 1
            fin = debut
            while fin < len(donnees) and not donnees[fin:fin + 1].isspace():
                fin += 1
            champs.append(donnees[debut:fin])
            debut = fin
        if len(champs) == 4 and champs[0] == b"P6":
            self.largeur, self.hauteur = int(champs[1]), int(champs[2])
            self.octets = donnees[debut + 1:]
        else:
            self.largeur = self.hauteur = 0
            self.octets = b""

    def pixel(self, x, y):
        """The colour at (x, y) of the screen, as (r, g, b)."""
        i = 3 * ((y - self.y) * self.largeur + (x - self.x))
        return tuple(self.octets[i:i + 3])

    @staticmethod
    def proche(c, couleur, tolerance):
        return len(c) == 3 and all(abs(a - b) <= tolerance for a, b in zip(c, couleur))

    def compte_ligne(self, y, couleur, tolerance=6):
        return sum(1 for x in range(self.x, self.x + self.largeur) if self.proche(self.pixel(x, y), couleur, tolerance))

    def compte_colonne(self, x, couleur, tolerance=6):
        return sum(1 for y in range(self.y, self.y + self.hauteur) if self.proche(self.pixel(x, y), couleur, tolerance))

    def lignes(self, couleur, minimum, tolerance=6):
        """The rows (screen y) holding at least minimum pixels of the colour."""
        return [y for y in range(self.y, self.y + self.hauteur) if self.compte_ligne(y, couleur, tolerance) >= minimum]

    def colonnes(self, couleur, minimum, tolerance=6):
        return [x for x in range(self.x, self.x + self.largeur) if self.compte_colonne(x, couleur, tolerance) >= minimum]

    def segments(self, y, couleur, tolerance=6, longueur=1):
        """The spans (x0, x1) of the row y in that colour, at least longueur pixels long."""
        spans, debut = [], None
        for x in range(self.x, self.x + self.largeur + 1):
            dedans = x < self.x + self.largeur and self.proche(self.pixel(x, y), couleur, tolerance)
            if dedans and debut is None:
                debut = x
            elif not dedans and debut is not None:
                if x - debut >= longueur:
                    spans.append((debut, x - 1))
                debut = None
        return spans

    def rectangles(self, couleur, tolerance=6, largeur=(8, 2000), hauteur=(8, 2000)):
        """The frames drawn in that colour (a control's border): (x0, y0, x1, y1) on the screen, from the
        top, whose width and height lie in the ranges. A frame is a run of the colour on a row, the same
        run further down, and both its sides in the colour between."""
        runs = {}
        for y in range(self.y, self.y + self.hauteur):
            runs[y] = [r for r in self.segments(y, couleur, tolerance, largeur[0]) if r[1] - r[0] + 1 <= largeur[1]]
        trouves = []
        for y, rangee in runs.items():
            for x0, x1 in rangee:
                for y1 in range(y + hauteur[0] - 1, min(y + hauteur[1], self.y + self.hauteur)):
                    if not any(abs(a - x0) <= 1 and abs(b - x1) <= 1 for a, b in runs.get(y1, ())):
                        continue
                    # rounded corners: the sides are looked for a little outside the runs' ends,
                    # away from the corners
                    def cote(xs, v):
                        return any(self.proche(self.pixel(x, v), couleur, tolerance) for x in xs
                                   if self.x <= x < self.x + self.largeur)
                    cotes = all(cote(range(x0 - 3, x0 + 1), v) and cote(range(x1, x1 + 4), v) for v in range(y + 3, y1 - 2))
                    if cotes:
                        trouves.append((x0, y, x1, y1))
                        break
        # a frame found again from its inner rows (a thicker border) counts once
        uniques = []
        for r in trouves:
            if not any(abs(r[0] - u[0]) <= 2 and abs(r[2] - u[2]) <= 2 and abs(r[1] - u[1]) <= 2 for u in uniques):
                uniques.append(r)
        return uniques


def groupes(valeurs, ecart=1):
    """Consecutive values (at most ecart apart) gathered as (first, last)."""
    g = []
    for v in sorted(valeurs):
        if g and v - g[-1][1] <= ecart:
            g[-1][1] = v
        else:
            g.append([v, v])
    return [tuple(x) for x in g]
