#pragma once
// For the control-structure spy: the HTML table of the pictures, icon-font strings and raw
// texts that a control and its children draw (noted by the drawing code in the debug lists while
// the spy option is on), and the short code texts of icon-font characters.
#include <QString>
#include <QStringList>

class QWidget;

// Paints the control again with the debug lists emptied, then lists what was noted; empty when
// nothing was. Reported texts and names are encoded, never taken as markup.
QString TableauHTMLImagesTracees(QWidget* AControle, bool AImagesIncluses);
// One "#xxxx" code and one name (" C_icon_...", or empty for a character outside the named
// glyphs) per character; false for an empty text.
bool CodesEtNomsGlyphes(const QString& ATexte, QStringList& ACodes, QStringList& ANoms);
// "<td>code</td><td>name</td>" per character, "<td></td>" for none.
QString CellulesCodesGlyphes(const QString& ATexte);
// "#e901: C_icon_...", or empty.
QString CodeEtNomGlyphe(QChar ACaractere);
