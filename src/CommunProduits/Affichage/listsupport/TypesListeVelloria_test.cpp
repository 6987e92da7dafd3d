/*
 * Checks how cell and group-row descriptors turn into text, level and style. Most tests build a
 * descriptor through a creator or one of the small helpers below, then read back its fields or the
 * result of ToString and ToHint. The same cell can give a different text to each caller (copy,
 * statistics, search, CSV), so expectations go by pairs of cell and caller. ToString keeps what it
 * computed inside the descriptor, which makes the order of calls and the copies part of what is
 * tested. The last tests hold two costs down: no new string when nothing changes, and copies that
 * share their data.
 */
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "core/text/UtilitairesChaines.h"

#include <gtest/gtest.h>

namespace {

using enum TypeDrawCell;
using enum TypeInfoCellExport;

// A drawn control as the statistics see it.
class TControleEssai : public TDrawControl
{
public:
    // The state is fixed here and returned unchanged by EtatStatistiques, so the expected text of
    // a row depends only on the values given to this constructor.
    explicit TControleEssai(TEtatStatDrawControl AEtat)
        : TDrawControl(nullptr, nullptr, nullptr, false, 0), FEtat(std::move(AEtat))
    {
    }
    TEtatStatDrawControl EtatStatistiques() const override { return FEtat; }
    void Dessiner() override {}
    int32_t GetLargeurContenu() override { return 0; }

private:
    TEtatStatDrawControl FEtat;
};

// FTexte stays empty, so whatever ToString returns for this cell comes from FTypeCoche alone.
TypeInfosCell Coche(TypeCocheSelec ACoche)
{
    TypeInfosCell c;
    c.FDrawCell = dwCoche;
    c.FTypeCoche = ACoche;
    return c;
}

// The descriptor keeps the raw pointer and does not own it, so the control must outlive the cell
// and its copies. Null is a case of its own: the table expects an empty text for it.
TypeInfosCell Controle(TDrawControl* AControle)
{
    TypeInfosCell c;
    c.FDrawCell = dwDrawCtrl;
    c.FSingleElementInfo.FKind = TElementInfoKind::pkDrawCtrl;
    c.FSingleElementInfo.FDrawCtrl = AControle;
    return c;
}

// The dialling code goes in FPrefix and the rest in FTexte; ToString joins them, so "01" and "23
// 45 67 89" give "(01) 23 45 67 89".
TypeInfosCell Tel(const QString& AIndicatif, const QString& ANumero)
{
    TypeInfosCell c;
    c.FDrawCell = dwTel;
    c.FPrefix = AIndicatif;
    c.FTexte = ANumero;
    return c;
}

TEST(TypeInfosCell, ToStringParGenreEtAppelant)
{
    using G = TEtatStatDrawControl::Genre;
    // These controls are locals declared before the table, hence destroyed after it: the cells in
    // the table point to them.
    TControleEssai caseCochee({G::CaseACocher, true, {}});
    TControleEssai caseVide({G::CaseACocher, false, {}});
    TControleEssai radioCoche({G::BoutonRadio, true, {}});
    TControleEssai radioVide({G::BoutonRadio, false, {}});
    TControleEssai groupe({G::GroupeBoutons, false, {QStringLiteral("Lun"), QStringLiteral("Mer")}});
    TControleEssai liste({G::ListeDeroulante, false, {QStringLiteral("Choix 2")}});

    TypeInfosCell html = TypeInfosCell::CreateHtmlStd(QStringLiteral("<b>gras</b>"));
    // One cell, three texts. CSV replaces "vu" by CustomExportCSV and appends the hint of the
    // picture with no separator: "propreaide". Statistics keep the text and add the resource name
    // after a space: "vu Info". A copy takes the text alone: "vu".
    TypeInfosCell perso = TypeInfosCell::CreateStd(QStringLiteral("vu"), TAlignment::taLeftJustify, {});
    perso.CustomExportCSV = QStringLiteral("propre");
    perso.AddElementsToCell({TElementInfo::CreatePng(QStringLiteral("Info"), QStringLiteral("aide"),
                                                     TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taRightJustify);

    struct Cas { const char* nom; TypeInfosCell cellule; TypeInfoCellExport appelant; QString attendu; };
    // An expected QString() only means "no text", since QString compares null and empty as equal.
    // Dates count days, 45292 being 01/01/2024, and zero or less gives no text. Durations are in
    // days too: 1.0625 * 24 = 25.5 hours, hence "25h30" with hours running past 24. A value with
    // its unit is rebuilt as "3,5 kg" unless the original text is given, which then wins: "3,5kg".
    // The two image rows differ only in the alignment of the text, which decides whether it comes
    // before or after the resource name.
    const Cas cas[] = {
        {"coche verte, stat", Coche(TypeCocheSelec::csCocheVerteAvecCadre), iceStat, QStringLiteral("[X]")},
        {"coche verte inactive, stat", Coche(TypeCocheSelec::csCocheVerteInactiveAvecCadre), iceStat, QStringLiteral("[X]")},
        {"coche grise, stat", Coche(TypeCocheSelec::csCocheGriseAvecCadre), iceStat, QStringLiteral("[/]")},
        {"coche grise inactive, stat", Coche(TypeCocheSelec::csCocheGriseInactiveAvecCadre), iceStat, QStringLiteral("[/]")},
        {"coche vide, stat", Coche(TypeCocheSelec::csCocheVideAvecCadre), iceStat, QStringLiteral(" ")},
        {"pas de coche, stat", Coche(TypeCocheSelec::csPasDeCoche), iceStat, QStringLiteral(" ")},
        {"coche verte, csv", Coche(TypeCocheSelec::csCocheVerteAvecCadre), iceCsv, QString()},
        {"coche verte, copie", Coche(TypeCocheSelec::csCocheVerteAvecCadre), iceDefault, QString()},
        {"case cochée, stat", Controle(&caseCochee), iceStat, QStringLiteral("\u25A1")},
        {"case vide, stat", Controle(&caseVide), iceStat, QStringLiteral("\u25A0")},
        {"radio coché, stat", Controle(&radioCoche), iceStat, QStringLiteral("\u25CF")},
        {"radio vide, stat", Controle(&radioVide), iceStat, QStringLiteral("\u25CB")},
        {"groupe, stat", Controle(&groupe), iceStat, QStringLiteral("[Lun][Mer]")},
        {"liste, stat", Controle(&liste), iceStat, QStringLiteral("Choix 2")},
        {"case cochée, csv", Controle(&caseCochee), iceCsv, QString()},
        {"sans contrôle, stat", Controle(nullptr), iceStat, QString()},
        {"téléphone", Tel(QStringLiteral("01"), QStringLiteral("23 45 67 89")), iceDefault, QStringLiteral("(01) 23 45 67 89")},
        {"date 0", TypeInfosCell::CreateDate(0, {}), iceDefault, QString()},
        {"date négative", TypeInfosCell::CreateDate(-3, {}), iceCsv, QString()},
        {"date", TypeInfosCell::CreateDate(45292, TypeDateTimeFormat{TypeDateTimeFormatElement::dfAnnee4Digits}), iceDefault,
         QStringLiteral("01/01/2024")},
        {"html, csv", html, iceCsv, QStringLiteral("<b>gras</b>")},
        {"html, copie", html, iceDefault, QString()},
        {"html, stat", html, iceStat, QString()},
        {"html, recherche", html, iceParseur, QString()},
        {"csv personnalisé, csv", perso, iceCsv, QStringLiteral("propreaide")},
        {"csv personnalisé, stat", perso, iceStat, QStringLiteral("vu Info")},
        {"csv personnalisé, copie", perso, iceDefault, QStringLiteral("vu")},
        {"nombre", TypeInfosCell::CreateNombre(1234.5, 2), iceDefault, QStringLiteral("1234,50")},
        {"valeur et unité", TypeInfosCell::CreateValTexte(3.5, QStringLiteral("kg"), {}, 1), iceDefault,
         QStringLiteral("3,5 kg")},
        {"valeur tapée", TypeInfosCell::CreateValTexte(3.5, QStringLiteral("kg"), QStringLiteral("3,5kg"), 1),
         iceDefault, QStringLiteral("3,5kg")},
        {"durée", TypeInfosCell::CreateDuree(1.0625, nullptr), iceDefault, QStringLiteral("25h30")},
        {"total", TypeInfosCell::CreateTotal(QStringLiteral("12"), TypeTotalStyle::tsLightTotal), iceDefault, QString()},
        {"image, texte à gauche", TypeInfosCell::CreateImage(QStringLiteral("Info"), TAlignment::taLeftJustify, {},
                                                             TVerticalAlignment::taVerticalCenter, QStringLiteral("x"),
                                                             TAlignment::taLeftJustify),
         iceStat, QStringLiteral("x Info")},
        {"image, texte à droite", TypeInfosCell::CreateImage(QStringLiteral("Info"), TAlignment::taLeftJustify, {},
                                                             TVerticalAlignment::taVerticalCenter, QStringLiteral("x"),
                                                             TAlignment::taCenter),
         iceStat, QStringLiteral(" Infox")},
    };
    for (const Cas& c : cas) {
        // ToString writes its mutable cache even through a const object; working on a copy leaves
        // the table's own cells uncomputed.
        TypeInfosCell cellule = c.cellule;
        EXPECT_EQ(cellule.ToString(c.appelant), c.attendu) << c.nom;
    }
}

TEST(TypeInfosCell, ToStringGardeUnTexteParAppelant)
{
    // A ticked cell has an empty CSV text but "[X]" for statistics. Asking for CSV first shows
    // that an empty result kept for one caller is not handed to another, and asking again
    // afterwards shows that the statistics text did not overwrite it.
    TypeInfosCell c = Coche(TypeCocheSelec::csCocheVerteAvecCadre);
    EXPECT_EQ(c.ToString(iceCsv), QString());
    EXPECT_EQ(c.ToString(iceStat), QStringLiteral("[X]"));
    EXPECT_EQ(c.ToString(iceCsv), QString());

    TypeInfosCell h = TypeInfosCell::CreateHtmlStd(QStringLiteral("<i>a</i>"));
    EXPECT_EQ(h.ToString(iceCsv), QStringLiteral("<i>a</i>"));
    EXPECT_EQ(h.ToString(iceStat), QString());
    // A copy carries what was computed, and a new creator starts afresh.
    TypeInfosCell copie = h;
    EXPECT_EQ(copie.ToString(iceCsv), QStringLiteral("<i>a</i>"));
    // The move assignment has to replace the kept texts and their computed bits along with the
    // fields. If the CSV bit of the old record survived, the next line would read "<i>a</i>"
    // instead of "b".
    copie = TypeInfosCell::CreateStd(QStringLiteral("b"), TAlignment::taLeftJustify, {});
    EXPECT_EQ(copie.ToString(iceCsv), QStringLiteral("b"));
}

TEST(TypeInfosCell, ToHintDUneCelluleHtmlEstSaSourceMarquee)
{
    TypeInfosCell h = TypeInfosCell::CreateHtmlStd(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(h.ToHint(), QStringLiteral("<velloriahtml!>[0]<b>x</b>"));
    // No hint was given to this cell, so ToHint falls back on its text, without the marker that
    // precedes HTML source.
    TypeInfosCell t = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, {});
    EXPECT_EQ(t.ToHint(), QStringLiteral("x"));
}

TEST(TypeInfoCumul, CreateLevel)
{
    struct Cas { int32_t niveau, niveauMax, attenduNiveau, attenduMax; };
    // Columns are level and maximum given, then level and maximum expected. Level 0 becomes 1 as
    // soon as the maximum is above 0, and a maximum of 1 then becomes 2. With 0/0 nothing is
    // raised, and 2/3 passes through unchanged.
    const Cas cas[] = {{0, 3, 1, 3}, {0, 1, 1, 2}, {0, 0, 0, 0}, {2, 3, 2, 3}};
    for (const Cas& c : cas) {
        const TypeInfoCumul r = TypeInfoCumul::CreateLevel(true, c.niveau, c.niveauMax, TypeDessinCumul::dcLigne);
        EXPECT_EQ(r.FLevel, c.attenduNiveau) << c.niveau << "/" << c.niveauMax;
        EXPECT_EQ(r.FLevelMax, c.attenduMax) << c.niveau << "/" << c.niveauMax;
        EXPECT_EQ(r.CustomColIndex, -1);
        EXPECT_TRUE(r.AvecCouleurs);
        EXPECT_TRUE(r.OptionsCumul.Contient(TypeOptionCumul::ocDeployable));
    }
    // Holding ocDeployable is not enough: the 0/0 row above has the option, yet EstDeployable
    // answers false for it. A dcTitre row is refused too, even with valid levels.
    EXPECT_TRUE(TypeInfoCumul::CreateLevel(true, 0, 3, TypeDessinCumul::dcLigne).EstDeployable());
    EXPECT_FALSE(TypeInfoCumul::CreateLevel(true, 0, 3, TypeDessinCumul::dcTitre).EstDeployable());
    EXPECT_FALSE(TypeInfoCumul::CreateLevel(true, 0, 0, TypeDessinCumul::dcLigne).EstDeployable());
}

TEST(TypeInfosCell, SetFontStyleLaisseLesLiensEtAdresses)
{
    TypeInfosCell mail;
    mail.FDrawCell = dwMail;
    // Italic is written straight to the field, because SetFontStyle leaves a dwMail cell as it is.
    // Starting from a style other than the bold asked for makes an unwanted change visible.
    mail.FFontStyle = TFontStyles{TFontStyle::fsItalic};
    mail.SetFontStyle(TFontStyles{TFontStyle::fsBold});
    EXPECT_EQ(mail.FFontStyle, TFontStyles{TFontStyle::fsItalic});

    TypeInfosCell texte = TypeInfosCell::CreateStd(QStringLiteral("a"), TAlignment::taLeftJustify, {});
    texte.SetFontStyle(TFontStyles{TFontStyle::fsBold});
    EXPECT_EQ(texte.FFontStyle, TFontStyles{TFontStyle::fsBold});
}

TEST(TypeInfosCell, CreateDepuisTexte)
{
    struct Cas {
        const char16_t* texte;
        TypeDrawCell genre;
        double valeur;
        int32_t decimales;
        const char16_t* suffixe;
    };
    // The precision is the number of decimals typed, so "12,50" keeps 2. Comma and point both work
    // as decimal mark, and a space or a narrow no-break space may group thousands. A unit needs a
    // space before it: "12,5 kg" is a value, while "12,5kg" stays plain text with value 0; the
    // percent sign is accepted without one. A fraction is computed, 3/4 giving 0.75 with 2
    // decimals. Empty text leaves the descriptor at dwDefault, so Initialized() is false.
    const Cas cas[] = {
        {u"12", dwNombre, 12, 0, u""},
        {u"12,50", dwNombre, 12.5, 2, u""},
        {u"-7,125", dwNombre, -7.125, 3, u""},
        {u"1\u202F234,5", dwNombre, 1234.5, 1, u""},
        {u"1 234", dwNombre, 1234, 0, u""},
        {u"3/4", dwValTexte, 0.75, 2, u""},
        {u"3/4 kg", dwValTexte, 0.75, 2, u"kg"},
        {u"15%", dwValTexte, 15, 0, u"%"},
        {u"12,5 kg", dwValTexte, 12.5, 1, u"kg"},
        {u"12,5kg", dwTexte, 0, 0, u""},
        {u"12.5", dwNombre, 12.5, 1, u""},
        {u"abc", dwTexte, 0, 0, u""},
        {u"", dwDefault, 0, 0, u""},
    };
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf16(c.texte);
        const TypeInfosCell r = TypeInfosCell::CreateDepuisTexte(texte);
        EXPECT_EQ(r.FDrawCell, c.genre) << texte.toStdString();
        EXPECT_DOUBLE_EQ(r.FValue, c.valeur) << texte.toStdString();
        EXPECT_EQ(r.FPrecision, c.decimales) << texte.toStdString();
        EXPECT_EQ(r.FSuffix, QString::fromUtf16(c.suffixe)) << texte.toStdString();
        // The typed text is compared for these two kinds only; nothing is required here of FTexte
        // for a number or an empty input.
        if (c.genre == dwTexte || c.genre == dwValTexte) {
            EXPECT_EQ(r.FTexte, texte) << texte.toStdString();
        }
    }

    // 25 hours cannot be a time of day, so the text is read as a duration, stored in days: 25.5 /
    // 24 = 1.0625. Hours and minutes are also kept as typed, in FPrefix and FSuffix.
    const TypeInfosCell duree = TypeInfosCell::CreateDepuisTexte(QStringLiteral("25:30"));
    EXPECT_EQ(duree.FDrawCell, dwDuree);
    EXPECT_DOUBLE_EQ(duree.FValue * 24, 25.5);
    EXPECT_EQ(duree.FPrefix, QStringLiteral("25"));
    EXPECT_EQ(duree.FSuffix, QStringLiteral("30"));

    // The same notation with an hour that fits in a day gives a time instead, stored as a fraction
    // of a day: 12.5 / 24.
    const TypeInfosCell heure = TypeInfosCell::CreateDepuisTexte(QStringLiteral("12:30"));
    EXPECT_EQ(heure.FDrawCell, dwTime);
    EXPECT_DOUBLE_EQ(heure.FValue * 24, 12.5);
}

TEST(TypeInfosCell, AddElementsToCellEtConvertToStat)
{
    TypeInfosCell c;
    // Adding elements to an empty descriptor turns dwDefault into dwCustom, and the alignment
    // picks which of the three arrays receives them.
    c.AddElementsToCell({TElementInfo::CreatePng(QStringLiteral("a"), {}, TVerticalAlignment::taVerticalCenter)},
                        TAlignment::taCenter);
    EXPECT_EQ(c.FDrawCell, dwCustom);
    EXPECT_EQ(c.FCenterElementInfos.size(), 1);
    EXPECT_TRUE(c.FLeftElementInfos.isEmpty());

    TypeInfosCell lien;
    lien.FDrawCell = dwLink;
    lien.Alterne = true;
    lien.ColSpan = 3;
    // For statistics a link takes its underline and colour in the descriptor itself, and loses
    // what belongs to the grid layout: row alternation and column span.
    lien.ConvertToStat();
    EXPECT_EQ(lien.FFontStyle, TFontStyles{TFontStyle::fsUnderline});
    // This is the value of CouleurLienStat written out.
    EXPECT_EQ(lien.FFontColor, TColor(0xD25214));
    EXPECT_FALSE(lien.Alterne);
    EXPECT_EQ(lien.ColSpan, 0);
}

TEST(TypeInfosCell, NormaliserTexte)
{
    // The ligature is lowered but not split into "oe": it is a letter of its own, not an accented
    // one.
    TypeInfosCell c = TypeInfosCell::CreateStd(QStringLiteral("Élève ÇA Œuvre"), TAlignment::taLeftJustify, {});
    c.NormaliserTexte();
    EXPECT_EQ(c.FTexte, QStringLiteral("eleve ca œuvre"));
}

// Plain ASCII takes a shorter way: it must give what the Unicode casing and accent removal give,
// at every place of the first capital and with a non-ASCII character anywhere.
TEST(TypeInfosCell, MinusculesSansAccentsCommeLaCasseUnicode)
{
    // "AZ@[`{" holds the ASCII neighbours of both letter ranges, where a bound off by one would
    // show. The first capital falls at the start, in the middle and at the end. The last string
    // puts the last ASCII character and the first one beyond it ahead of a capital, which must
    // still be lowered.
    const QString cas[] = {QString(), QStringLiteral(""), QStringLiteral("dupont 12"), QStringLiteral("Dupont"),
                           QStringLiteral("duPONT"), QStringLiteral("dupontZ"), QStringLiteral("AZ@[`{"),
                           QStringLiteral("Dupont É"), QStringLiteral("é Dupont"), QStringLiteral("MÜLLER"),
                           QStringLiteral("x\u00AD-Y"), QString::fromUtf8("Straße"), QStringLiteral("\x7f\u0080A")};
    for (const QString& t : cas) {
        SCOPED_TRACE(t.toStdString());
        const QString attendu = SupprimerAccents(t.toLower());
        const QString r = MinusculesSansAccents(t);
        EXPECT_EQ(r, attendu);
        // The comparison above cannot tell a null string from an empty one, so nullness is checked
        // separately.
        EXPECT_EQ(r.isNull(), attendu.isNull());
    }
    // Nothing to change: the same characters, not a copy.
    const QString minuscules = QString::fromUtf8("deja en minuscules");
    // Equal addresses prove that the result shares the buffer of the argument; equal contents
    // alone would also hold for a copy.
    EXPECT_EQ(MinusculesSansAccents(minuscules).constData(), minuscules.constData());
}

} // namespace

namespace {

// Exports and searches copy one descriptor per cell: a copy must only count references.
TEST(TypeInfosCell, UneCopiePartageSesTextesEtSesTableaux)
{
    // Texts made at run time, as cells' texts are (literals are never counted).
    TypeInfosCell c = TypeInfosCell::CreateStd(QString::fromUtf8("texte"), TAlignment::taLeftJustify, QString::fromUtf8("aide"));
    // Zero capacity means that no block was allocated, which an isEmpty check would not show.
    EXPECT_EQ(c.FLeftElementInfos.capacity(), 0);
    EXPECT_EQ(c.FRightElementInfos.capacity(), 0);
    EXPECT_EQ(c.FCenterElementInfos.capacity(), 0);
    // An element is added before copying so that there is an allocated array to share; two arrays
    // without a block would prove nothing about sharing.
    c.AddElementsToCell({TElementInfo::CreatePng(QStringLiteral("a"), {}, TVerticalAlignment::taVerticalCenter)},
                        TAlignment::taLeftJustify);
    const TypeInfosCell copie = c;
    EXPECT_TRUE(copie.FTexte.isSharedWith(c.FTexte));
    EXPECT_TRUE(copie.FHint.isSharedWith(c.FHint));
    EXPECT_TRUE(copie.FLeftElementInfos.isSharedWith(c.FLeftElementInfos));
}

} // namespace
