#!/usr/bin/python3
# Builds the icon font "Orna-Font" (resources/OrnaFont.ttf) from the glyph table of the
# drawing layer and Debian's Font Awesome 4.7 (package fonts-font-awesome, SIL OFL 1.1).
#
# Glyph names and code points come from src/CommunProduits/Affichage/drawing/OrnaFontCodes.h,
# the one declaration of the table. Code points U+F000 and up are Font Awesome's own and are
# copied as they are; the console's own pictograms (U+E900 to U+EA4C) take the Font Awesome
# glyph of the same meaning where there is one (MEANINGS below), a large digit for num_0 to
# num_9, and otherwise a placeholder: a framed square with the code point's four hex digits.
#
# The built font is committed, so the build never needs this script nor its tools. To rebuild
# after a change of the table (needs python3-fonttools and fonts-font-awesome, both in
# scripts/install-deps.sh):
#     /usr/bin/python3 resources/build-orna-font.py
# The output is byte-for-byte reproducible.
import os
import re
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, '..', 'src', 'CommunProduits', 'Affichage', 'drawing', 'OrnaFontCodes.h')
SOURCE = '/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf'
OUTPUT = os.path.join(HERE, 'OrnaFont.ttf')

FAMILY = 'Orna-Font'
UPM, ASCENT, DESCENT = 1792, 1536, -256   # Font Awesome's metrics, so its glyphs keep their place

# The console's pictograms that a Font Awesome glyph shows well enough (name: its code point).
MEANINGS = {
    'fermeture_widget': 0xF00D, 'info_widget': 0xF129, 'piece_jointe': 0xF0C6, 'info_sondage_publier': 0xF0AC,
    'pastille_evaluation': 0xF111, 'ne_pas_deranger': 0xF056, 'radio_off': 0xF10C, 'radio_on': 0xF192,
    'case_on': 0xF14A, 'case_inactive': 0xF096, 'contour_check': 0xF096, 'case_indetermine': 0xF147,
    'lien_entrepartie': 0xF0C1, 'chaine': 0xF0C1, 'cle': 0xF084, 'entreprise': 0xF1AD, 'eleve': 0xF19D,
    'okt_permanence': 0xF254, 'alternance': 0xF0EC, 'percent': 0xF295, 'cent_pourcent': 0xF295,
    'sens_interdit': 0xF05E, 'comment_vide': 0xF0E5, 'fleche_num': 0xF0DA, 'fleche_num_bas': 0xF0D7, 'fleche_num_gauche': 0xF0D9,
    'fiche_cours_partage': 0xF1E0, 'utilisateur': 0xF007, 'parents': 0xF0C0, 'calculatrice': 0xF1EC,
    'qr_code': 0xF029, 'qr_code_tournant': 0xF029, 'pdf': 0xF1C1, 'photo': 0xF030, 'filtre': 0xF0B0,
    'puzzle': 0xF12E, 'menu_burger': 0xF0C9, 'rond': 0xF10C, 'carre': 0xF0C8, 'pinceau': 0xF1FC,
    'pipette': 0xF1FB, 'bouclier_rgpd': 0xF132, 'instagram': 0xF16D, 'youtube': 0xF167, 'diagramme': 0xF080,
    'stats': 0xF080, 'diagramme_frequentation': 0xF080, 'graphe_evolution': 0xF201, 'tableau_de_bord': 0xF0E4,
    'reglages': 0xF013, 'dupliquer': 0xF0C5, 'copier_liste': 0xF0C5, 'coller_liste': 0xF0EA,
    'plus_cercle': 0xF055, 'plus_fin': 0xF067, 'check_fin': 0xF00C, 'calendar_empty': 0xF133,
    'calendar_large': 0xF073, 'ical': 0xF073, 'calendrier_aujourdhui': 0xF274, 'doc_telech': 0xF019,
    'nouveau_document': 0xF016, 'bulletin': 0xF0F6, 'communiquer': 0xF0E6, 'forum': 0xF086,
    'nouvelle_discussion': 0xF075, 'incident': 0xF071, 'alerte_demande': 0xF0F3, 'tel_fax': 0xF1AC,
    'tel_urgence': 0xF095, 'tel_personne_autorise': 0xF095, 'plat': 0xF0F5, 'etiquette': 0xF02B,
    'ecole': 0xF19C, 'academie': 0xF19C, 'maintenance_informatique': 0xF0AD, 'work': 0xF0B1,
    'base_connaissance': 0xF02D, 'pause': 0xF04C, 'cloud_scrivo': 0xF0C2, 'cloud_scrivo_trait': 0xF0C2,
    'fichier_envelope': 0xF0E0, 'email_participant': 0xF0E0, 'disquette_pleine': 0xF0C7, 'text': 0xF031,
    'tres_satisfait': 0xF118, 'insatisfait': 0xF119, 'tres_insatisfait': 0xF119, 'retard': 0xF017,
    'debut_cours': 0xF017, 'suivant': 0xF054, 'precedent': 0xF053, 'fleche_bas': 0xF063,
    'fleche_droite': 0xF061, 'fleche_suivant': 0xF054, 'fleche_precedent': 0xF053,
}

# Seven-segment hex digits: segments a (top), b (top right), c (bottom right), d (bottom),
# e (bottom left), f (top left), g (middle).
SEGMENTS = {
    '0': 'abcdef', '1': 'bc', '2': 'abdeg', '3': 'abcdg', '4': 'bcfg', '5': 'acdfg', '6': 'acdefg',
    '7': 'abc', '8': 'abcdefg', '9': 'abcdfg', 'A': 'abcefg', 'B': 'cdefg', 'C': 'adef', 'D': 'bcdeg',
    'E': 'adefg', 'F': 'aefg',
}


def read_table():
    text = open(TABLE, encoding='utf-8').read()
    table = [(m.group(1), int(m.group(2), 16)) for m in re.finditer(r'X\(C_icon_(\w+), 0x([0-9A-F]{4})\)', text)]
    if len(table) != len({c for _, c in table}):
        sys.exit('code points are not distinct')
    return table


def rect(pen, x0, y0, x1, y1, hole=False):
    # Outer contours turn clockwise, holes the other way.
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    if hole:
        points.reverse()
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def digit(pen, ch, x, y, w, h, t):
    """A segment digit in the box (x, y) to (x + w, y + h), strokes t thick."""
    mid = y + (h - t) // 2
    boxes = {
        'a': (x, y + h - t, x + w, y + h), 'd': (x, y, x + w, y + t), 'g': (x, mid, x + w, mid + t),
        'f': (x, mid, x + t, y + h), 'b': (x + w - t, mid, x + w, y + h),
        'e': (x, y, x + t, mid + t), 'c': (x + w - t, y, x + w, mid + t),
    }
    for s in SEGMENTS[ch]:
        rect(pen, *boxes[s])


def placeholder(code):
    """A framed square with the code point's hex digits on two rows: clearly not a pictogram."""
    pen = TTGlyphPen(None)
    x0, y0, x1, y1, frame = 160, -96, 1632, 1376, 80
    rect(pen, x0, y0, x1, y1)
    rect(pen, x0 + frame, y0 + frame, x1 - frame, y1 - frame, hole=True)
    hexa = '%04X' % code
    w, h, t, gap = 400, 520, 84, 112
    left = (x0 + x1 - 2 * w - gap) // 2
    rows = (y0 + y1 + gap) // 2, (y0 + y1 - gap) // 2 - h
    for row, pair in zip(rows, (hexa[:2], hexa[2:])):
        for i, ch in enumerate(pair):
            digit(pen, ch, left + i * (w + gap), row, w, h, t)
    return pen.glyph(), 1792


def big_digit(ch):
    pen = TTGlyphPen(None)
    digit(pen, ch, 256, 0, 768, 1280, 176)
    return pen.glyph(), 1280


def notdef():
    pen = TTGlyphPen(None)
    rect(pen, 128, 0, 1024, 1280)
    rect(pen, 224, 96, 928, 1184, hole=True)
    return pen.glyph(), 1152


def main():
    table = read_table()
    source = TTFont(SOURCE)
    cmap = source.getBestCmap()
    glyphs = source.getGlyphSet()

    def copied(code):
        pen = TTGlyphPen(glyphs)
        glyphs[cmap[code]].draw(pen)
        return pen.glyph(), source['hmtx'][cmap[code]][0]

    order = ['.notdef']
    outlines = {'.notdef': notdef()}
    mapping = {}
    counts = {'copied': 0, 'meaning': 0, 'digit': 0, 'placeholder': 0}
    for name, code in table:
        glyph_name = 'uni%04X' % code
        num = re.fullmatch(r'num_(\d)', name)
        if code >= 0xF000 and code in cmap:
            outlines[glyph_name] = copied(code)
            counts['copied'] += 1
        elif name in MEANINGS and MEANINGS[name] in cmap:
            outlines[glyph_name] = copied(MEANINGS[name])
            counts['meaning'] += 1
        elif num:
            outlines[glyph_name] = big_digit(num.group(1))
            counts['digit'] += 1
        else:
            outlines[glyph_name] = placeholder(code)
            counts['placeholder'] += 1
        order.append(glyph_name)
        mapping[code] = glyph_name

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(mapping)
    fb.setupGlyf({n: outlines[n][0] for n in order})
    metrics = {}
    for n in order:
        g = fb.font['glyf'][n]
        g.recalcBounds(fb.font['glyf'])
        metrics[n] = (outlines[n][1], getattr(g, 'xMin', 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({
        'familyName': FAMILY,
        'styleName': 'Regular',
        'uniqueFontIdentifier': FAMILY + ' Regular',
        'fullName': FAMILY,
        'psName': 'Orna-Font',
        'copyright': 'Glyphs U+F000 and up and their look-alikes: Font Awesome 4.7 by Dave Gandy; '
                     'placeholders: the console\'s developers. SIL Open Font License 1.1.',
        'licenseDescription': 'SIL Open Font License 1.1',
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=-DESCENT, achVendID='ORNA')
    fb.setupPost()
    fb.setupHead(unitsPerEm=UPM, created=0, modified=0)
    fb.font['head'].created = fb.font['head'].modified = 0x7C259DC0   # fixed: reproducible bytes
    fb.save(OUTPUT)
    print('%s: %d glyphs (%s)' % (OUTPUT, len(table),
                                  ', '.join('%d %s' % (v, k) for k, v in counts.items())))


if __name__ == '__main__':
    main()
