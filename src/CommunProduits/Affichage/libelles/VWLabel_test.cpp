// Labels: styles, the hint that follows the caption and shows only for a cut caption, the
// hyperlink under the mouse, the automatic size, and the password-policy link label.
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "application/identite/InformationApplication.h"
#include "testing/ModeAffichage.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString Longue = QStringLiteral("Les emplois du temps de la semaine prochaine sont publiés");

struct CapteurHint
{
    int     Appels = 0;
    QString Texte;
    void SurHint(THintInfo& AInfo)
    {
        ++Appels;
        Texte = AInfo.HintStr;
    }
};

// The hint text the label would show for a hint request at its centre.
QString HintMontre(TVWCustomLabel& ALabel)
{
    CapteurHint capteur;
    // OnHint receives the text after the label has cleared it for a caption in full view, so what
    // is captured is the label's decision. The handler is also called for an empty text, hence the
    // single call expected in both cases.
    ALabel.OnHint = Methode<&CapteurHint::SurHint>(&capteur);
    QHelpEvent aide(QEvent::ToolTip, ALabel.rect().center(), ALabel.mapToGlobal(ALabel.rect().center()));
    QCoreApplication::sendEvent(&ALabel, &aide);
    EXPECT_EQ(capteur.Appels, 1);
    // The handler points at capteur, a local: left bound, the next hint request on the label would
    // call into a dead object.
    ALabel.OnHint = {};
    return capteur.Texte;
}

void Survoler(QWidget& AControle, bool ADessus)
{
    if (ADessus) {
        QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&AControle, &entree);
    } else {
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(&AControle, &sortie);
    }
}

} // namespace

TEST(VWLabel, StylesSetFontColourBackgroundAndCursor)
{
    ChargerCurseurs(ModuleCurseurs());
    struct Cas
    {
        TypeLblStyle Style;
        bool         Sombre;
        TFontStyles  Police;
        TColor       Couleur;
        bool         Transparent;
        bool         CurseurLien;
    };
    const TFontStyles gras{TFontStyle::fsBold};
    // The dark hyperlink row covers a subtle case: in dark mode the label is first given white as
    // its default text colour, and the link style must recognise that default and turn it into the
    // link colour.
    const Cas cas[] = {
        {TypeLblStyle::lDefault, false, {}, clWindowText, true, false},
        {TypeLblStyle::lDefault, true, {}, clWhite, true, false},
        {TypeLblStyle::lHyperText, false, {}, HtmlColor(0x1452D2), true, true},
        {TypeLblStyle::lHyperText, true, {}, HtmlColor(0x5889EF), true, true},
        {TypeLblStyle::LMainInformation, false, gras, clWindowText, true, false},
        {TypeLblStyle::lDark, false, {}, clWindowText, false, false},
        {TypeLblStyle::lWarning, false, gras, HtmlColor(0xDC001E), true, false},
        {TypeLblStyle::lWarning, true, gras, HtmlColor(0xF58B91), true, false},
    };
    for (const Cas& c : cas) {
        // Set before the label exists, because the label stores its font colour when a style is
        // applied.
        ModeAffichage mode(c.Sombre);
        TVWLabel label;
        label.SetLblStyle(c.Style);
        const std::string nom = NomValeur(c.Style).toStdString() + (c.Sombre ? " sombre" : " clair");
        EXPECT_EQ(label.Font().Name, QStringLiteral("Arial")) << nom;
        EXPECT_EQ(label.Font().Size(), 8) << nom;
        EXPECT_EQ(label.Font().Style, c.Police) << nom;
        EXPECT_EQ(label.Font().Color, c.Couleur) << nom;
        EXPECT_EQ(label.Transparent(), c.Transparent) << nom;
        EXPECT_EQ(label.cursor().shape(), c.CurseurLien ? Qt::BitmapCursor : Qt::ArrowCursor) << nom;
        // lDark is the one style that writes the background colour, so Color is checked for it
        // alone.
        if (c.Style == TypeLblStyle::lDark) {
            EXPECT_EQ(label.Color(), CouleurGrise()) << nom;
        }
    }
    // A cursor chosen by the screen stays when the style changes.
    TVWLabel label;
    // Turned off before SetLblStyle, which would otherwise replace the I-beam with the link
    // cursor.
    label.CurseurSelonStyle = false;
    label.setCursor(Qt::IBeamCursor);
    label.SetLblStyle(TypeLblStyle::lHyperText);
    EXPECT_EQ(label.cursor().shape(), Qt::IBeamCursor);
}

TEST(VWLabel, HyperlinkKeepsAColourOtherThanWindowText)
{
    TVWLabel lien;
    lien.SetLblStyle(TypeLblStyle::lHyperText);
    EXPECT_EQ(lien.Font().Color, CouleurLien());

    TVWLabel rouge;
    TFont f = rouge.Font();
    f.Color = HtmlColor(0xC0392B);
    // Set while the label has the default style, so the colour is stored as given; the link style
    // applied next finds neither clWindowText nor the default text colour and leaves the red.
    rouge.SetFont(f);
    rouge.SetLblStyle(TypeLblStyle::lHyperText);
    EXPECT_EQ(rouge.Font().Color, HtmlColor(0xC0392B));

    // A font change on a hyperlink applies the style again: a colour set then is kept, the
    // window-text colour becomes the link colour, and the size given stays.
    f = lien.Font();
    f.Color = HtmlColor(0x27AE60);
    f.SetSize(12);
    // On a hyperlink SetFont goes through PoliceModifiee and AppliquerStyle, which reads size and
    // colour back from the font just stored: 12 and the green both survive.
    lien.SetFont(f);
    EXPECT_EQ(lien.Font().Color, HtmlColor(0x27AE60));
    EXPECT_EQ(lien.Font().Size(), 12);
    f.Color = clWindowText;
    lien.SetFont(f);
    EXPECT_EQ(lien.Font().Color, CouleurLien());
}

TEST(VWLabel, HyperlinkUnderlinedUnderTheMouseOnlyWhenEnabled)
{
    struct Cas
    {
        TypeLblStyle Style;
        bool         Actif;
        bool         Souligne;
    };
    // The second row enters a disabled link: AppliquerStyle gets ASurvole true but tests the
    // enabled state as well, so no underline appears.
    const Cas cas[] = {
        {TypeLblStyle::lHyperText, true, true},
        {TypeLblStyle::lHyperText, false, false},
        {TypeLblStyle::lDefault, true, false},
        {TypeLblStyle::LMainInformation, true, false},
    };
    for (const Cas& c : cas) {
        TVWLabel label;
        label.SetCaption(QStringLiteral("Voir la fiche"));
        label.SetLblStyle(c.Style);
        label.setEnabled(c.Actif);
        Survoler(label, true);
        EXPECT_EQ(label.Font().Style.Contient(TFontStyle::fsUnderline), c.Souligne)
            << NomValeur(c.Style).toStdString() << " actif " << c.Actif;
        Survoler(label, false);
        EXPECT_FALSE(label.Font().Style.Contient(TFontStyle::fsUnderline));
    }
}

TEST(VWLabel, HintFollowsTheCaptionUntilWritten)
{
    TVWLabel label;
    label.SetCaption(QStringLiteral("Salle 12"));
    EXPECT_EQ(label.Hint(), QStringLiteral("Salle 12"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Salle 12"));
    label.SetHint(QStringLiteral("Salle de physique"));
    label.SetCaption(QStringLiteral("Salle 14"));
    EXPECT_EQ(label.Hint(), QStringLiteral("Salle de physique"));
    EXPECT_FALSE(label.HintSuitCaption());
    // Even an empty hint written by the screen stays.
    TVWLabel vide;
    // The tool tip is already empty, so only the flag cleared by SetHint tells this label from one
    // whose hint follows its caption.
    vide.SetHint(QString());
    vide.SetCaption(QStringLiteral("Salle 14"));
    EXPECT_TRUE(vide.Hint().isEmpty());
}

TEST(VWLabel, HintShownOnlyForACutCaption)
{
    struct Cas
    {
        const char* Nom;
        QString     Caption;
        bool        AutoSize;
        bool        WordWrap;
        QSize       Taille;
        bool        Montre;
    };
    // Two rows turn on one limit each. At 200 by 6 the single line is higher than the label, yet
    // counts as whole because its width fits. At 40 by 200 the height is ample, but the word
    // cannot be broken and measures wider than 40, so the hint shows.
    const Cas cas[] = {
        {"sized to its caption", Longue, true, false, {}, false},
        {"cut on the right", Longue, false, false, {60, 14}, true},
        {"wide enough, lower than a line", QStringLiteral("Salle 12"), false, false, {200, 6}, false},
        {"wrapped on lines that do not fit", Longue, false, true, {120, 14}, true},
        {"wrapped and high enough", Longue, false, true, {120, 200}, false},
        {"a word wider than the label", QStringLiteral("Anticonstitutionnellement"), false, true, {40, 200}, true},
    };
    for (const Cas& c : cas) {
        TVWLabel label;
        // AutoSize is set before the caption: with it off, the caption leaves the label's size
        // alone and the resize below decides what fits.
        label.SetAutoSize(c.AutoSize);
        label.SetWordWrap(c.WordWrap);
        label.SetCaption(c.Caption);
        // A default QSize is -1 by -1 and not valid, so the first row keeps the size AutoSize gave
        // it.
        if (c.Taille.isValid())
            label.resize(c.Taille);
        EXPECT_EQ(HintMontre(label), c.Montre ? c.Caption : QString()) << c.Nom;
    }
    // A hint written by the screen is shown even when the caption fits.
    TVWLabel explicite;
    explicite.SetCaption(QStringLiteral("Salle 12"));
    explicite.SetHint(QStringLiteral("Salle de physique"));
    EXPECT_EQ(HintMontre(explicite), QStringLiteral("Salle de physique"));
}

TEST(VWLabel, AutoSizeFollowsTheCaptionOutsideALayout)
{
    TVWLabel label;
    label.move(100, 10);
    label.SetCaption(QStringLiteral("Salle 12"));
    const TSize t = label.TailleTexte(0);
    EXPECT_GT(t.cx, 20);
    EXPECT_EQ(label.size(), QSize(t.cx, t.cy));
    EXPECT_EQ(label.sizeHint(), QSize(t.cx, t.cy));
    // Right-justified, the label keeps its right edge.
    label.SetAlignment(TAlignment::taRightJustify);
    // If the label stood at 100 with width 45 and the new caption took 280, x would go to 100 + 45
    // - 280 = -135 and the right edge would not move.
    const int droite = label.geometry().right();
    label.SetCaption(Longue);
    EXPECT_EQ(label.geometry().right(), droite);
    EXPECT_EQ(label.width(), label.TailleTexte(0).cx);

    // In a layout, the layout places it from its size hint.
    QWidget fenetre;
    auto* rangee = new QHBoxLayout(&fenetre);
    auto* place = new TVWLabel(&fenetre);
    // From this point the label has a layout: a new caption only updates the size hint, so the 5
    // by 5 set by hand stays. The window is not shown and no events are run, so the layout does
    // not place the label either.
    rangee->addWidget(place);
    place->resize(5, 5);
    place->SetCaption(Longue);
    EXPECT_EQ(place->size(), QSize(5, 5));
    EXPECT_EQ(place->sizeHint(), QSize(place->TailleTexte(0).cx, place->TailleTexte(0).cy));
    EXPECT_EQ(place->minimumSizeHint(), place->sizeHint());
}

TEST(VWLabel, CalculerTailleLeavesTheLabelAsItWas)
{
    struct Cas
    {
        const char* Nom;
        TAlign      Align;
        bool        AutoSize;
        int32_t     Largeur;
        bool        IgnorerAlignement;
        int32_t     LargeurMesure;    // the width the caption is wrapped at; 0: the label's own
        bool        GardeLargeur;     // the result keeps the label's width
    };
    // LargeurMesure follows the rule of CalculerTaille: docked top, the 200 asked for is ignored
    // and the label's own width is used; once the docking is ignored, 200 counts.
    const Cas cas[] = {
        {"docked top", TAlign::alTop, true, 200, false, 0, true},
        {"docked top, docking ignored", TAlign::alTop, true, 200, true, 200, false},
        {"not docked", TAlign::alNone, false, 200, false, 200, false},
        {"not docked, width 0", TAlign::alNone, true, 0, false, 0, false},
        {"docked left", TAlign::alLeft, true, 200, false, 200, false},
    };
    for (const Cas& c : cas) {
        TVWLabel label;
        label.SetWordWrap(true);
        label.SetCaption(Longue);
        // AutoSize goes off so that 90 by 30 is taken as given. Align comes before AutoSize is set
        // again, since turning it on resizes the label at once under the docking in force.
        label.SetAutoSize(false);
        label.setGeometry(5, 5, 90, 30);
        label.SetAlign(c.Align);
        label.SetAutoSize(c.AutoSize);
        // Read only now: the rows with AutoSize on may have been resized just above, and their
        // width at this point is what a LargeurMesure of 0 refers to.
        const QRect avant = label.geometry();

        const TRect r = label.CalculerTaille(c.Largeur, c.IgnorerAlignement);

        const TSize attendu = label.TailleTexte(c.LargeurMesure ? c.LargeurMesure : avant.width());
        EXPECT_EQ(r.Left, 0) << c.Nom;
        EXPECT_EQ(r.Top, 0) << c.Nom;
        EXPECT_EQ(r.Width(), c.GardeLargeur ? avant.width() : attendu.cx) << c.Nom;
        // Docked left, the label keeps its height of 30 whatever the text needs; the other rows
        // take the height of the wrapped text.
        EXPECT_EQ(r.Height(), c.Align == TAlign::alLeft ? avant.height() : attendu.cy) << c.Nom;
        EXPECT_LT(r.Height(), 200) << c.Nom;   // wrapped at a real width, not word by word
        EXPECT_EQ(label.Align(), c.Align) << c.Nom;
        EXPECT_EQ(label.AutoSize(), c.AutoSize) << c.Nom;
        EXPECT_EQ(label.geometry(), avant) << c.Nom;
    }
}

TEST(VWLabel, DrawsItsCaptionThroughTheCanvas)
{
    TVWLabel label;
    label.SetCaption(QStringLiteral("Salle 12"));
    label.SetAutoSize(false);
    label.resize(120, 40);

    TRecordingCanvas c;
    label.Tracer(c);
    ASSERT_TRUE(c.DuGenre(TRecordedPrimitive::Genre::FillRect).empty());   // transparent
    auto textes = c.DuGenre(TRecordedPrimitive::Genre::TextOut);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].Texte, QStringLiteral("Salle 12"));
    EXPECT_EQ(textes[0].Font.Color, clWindowText);
    EXPECT_EQ(textes[0].Rect.Top, 0);

    // Centred vertically, disabled, on the dark style's own background.
    label.SetLayout(TVerticalAlignment::taVerticalCenter);
    label.SetLblStyle(TypeLblStyle::lDark);
    // Disabling does not touch the stored font; the disabled colour is chosen in Tracer, which is
    // why the drawn text is checked.
    label.setEnabled(false);
    c.Vider();
    label.Tracer(c);
    const auto fonds = c.DuGenre(TRecordedPrimitive::Genre::FillRect);
    ASSERT_EQ(fonds.size(), 1u);
    EXPECT_EQ(fonds[0].Brush.Color, CouleurGrise());
    textes = c.DuGenre(TRecordedPrimitive::Genre::TextOut);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].Font.Color, CouleurTexte(false));
    EXPECT_EQ(textes[0].Rect.Top, (40 - label.TailleTexte(0).cy) / 2);
}

TEST(VWLabel, AColouredCaptionReadsOnThePanelUnderIt)
{
    // pure red reads at 3.76 on the light ground and at 1.2 on a dark band: darkened on one, lightened
    // on the other; white stays white on the dark band
    struct Cas { uint32_t fond; TColor texte; bool garde; };
    for (const Cas& c : {Cas{0xF8F8F8, clRed, false}, Cas{0x4B4B4B, clRed, false}, Cas{0x4B4B4B, clWhite, true}}) {
        TVWSkinPanel panneau;
        panneau.SetColor(HtmlColor(c.fond));
        // A transparent label takes the colour under it from its parent, so it must be a child of
        // the panel, which also deletes it.
        auto* label = new TVWLabel(&panneau);
        label->SetCaption(QStringLiteral("Il existe une mise à jour plus récente"));
        TFont f = label->Font();
        f.Color = c.texte;
        label->SetFont(f);
        TRecordingCanvas r;
        label->Tracer(r);
        const auto textes = r.DuGenre(TRecordedPrimitive::Genre::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        const TColor dessinee = textes[0].Font.Color;
        EXPECT_GE(RapportContraste(dessinee, HtmlColor(c.fond)), 4.5) << std::hex << c.fond;
        // The adjusted colour must keep its hue: a fall back to black, white or grey could pass
        // the contrast check, but its red and green are equal and it fails here.
        if (c.garde) EXPECT_EQ(dessinee, c.texte);
        else EXPECT_GT(GetRValue(ColorToRGB(dessinee)), GetGValue(ColorToRGB(dessinee))) << "still a red";
        // the label's own font is left as it was set
        EXPECT_EQ(label->Font().Color, c.texte);
    }
}

namespace {

// Receives the address in place of a browser: QDesktopServices calls the slot by its name, which
// needs Q_OBJECT and the moc file included at the end. Renaming Ouvrir means changing the string
// given to setUrlHandler.
class RecepteurUrl : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Recues;

public slots:
    void Ouvrir(const QUrl& AUrl) { Recues.append(AUrl); }
};

} // namespace

TEST(LabelLienPolitiqueMdP, OpensTheMakersPageOnAClick)
{
    ChargerCurseurs(ModuleCurseurs());
    RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
        "X", TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
        TypeVersion{2024, 1}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    QWidget fenetre;
    auto* lien = new TLabelLienPolitiqueMdP(&fenetre, information.Get());
    EXPECT_EQ(lien->Caption(), QStringLiteral("Consulter notre politique de sécurité des mots de passe"));
    EXPECT_EQ(lien->LblStyle(), TypeLblStyle::lHyperText);
    EXPECT_EQ(lien->Layout(), TVerticalAlignment::taVerticalCenter);
    EXPECT_TRUE(lien->AutoSize());
    EXPECT_EQ(lien->width(), lien->TailleTexte(0).cx);
    EXPECT_EQ(lien->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(lien->Adresse(), GetUrlFaqMotDePasse(information.Get(), "fr", "clientlourd"));
    const QUrlQuery requete(QUrl(lien->Adresse()).query(QUrl::FullyEncoded));
    EXPECT_EQ(requete.queryItemValue("page"), QStringLiteral("FaqMotDePasse"));
    EXPECT_EQ(requete.queryItemValue("lg"), QStringLiteral("fr"));
    EXPECT_EQ(requete.queryItemValue("flag"), QStringLiteral("clientlourd"));

    RecepteurUrl recepteur;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recepteur, "Ouvrir");
    int clics = 0;
    struct Compteur
    {
        int& N;
        void Clic(QObject*) { ++N; }
    } compteur{clics};
    // OnClick is raised by the base Click, so a count of one shows that the link's own Click still
    // calls it.
    lien->OnClick = Methode<&Compteur::Clic>(&compteur);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(lien, Qt::LeftButton, {}, QPoint(2, 2));
    // The right click must do nothing: the totals below stay at one address and one click.
    QTest::mouseClick(lien, Qt::RightButton, {}, QPoint(2, 2));
    // Taken off before the assertion below, which may end the test and destroy recepteur.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recepteur.Recues.size(), 1);
    EXPECT_EQ(recepteur.Recues[0], QUrl(lien->Adresse()));
    EXPECT_EQ(clics, 1);
}

#include "VWLabel_test.moc"
