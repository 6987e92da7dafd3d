/*
 * Builds and runs two modal dialogs: one saves the language for the application's next start, the
 * other lists third-party components with clickable names and licences. The language dialog does
 * its work in its constructor and in the validate handler, which writes the choice itself, so the
 * caller ignores the result of exec(). The legal notice works in stages: the constructor prepares
 * two model labels, RemplirComposants clones them for each selected table row, and the first show
 * event measures the texts and fixes the window size. It must therefore be filled before it is
 * shown. In both dialogs a position links what the user sees to the data: the combo index for
 * languages, the "Tag" property for components.
 */
#include "CommunProduits/Affichage/dialogues/FicheChoixLangue.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/UrlDecomposee.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>
#include <memory>

VW_RESOURCESTRING(SChoixLangueApplication, "Choix de la langue de l'application");
VW_RESOURCESTRING(SAnnulerLangue, "&Annuler");
VW_RESOURCESTRING(SValiderLangue, "&Valider");
VW_RESOURCESTRING(SChoisissezLangue, "Choisissez la langue dans laquelle vous souhaitez exécuter %s");
VW_RESOURCESTRING(SLanguePriseEnCompte, "La langue \"%s\" sera prise en compte au prochain démarrage de l'application.");
VW_RESOURCESTRING(SLangueNonEnregistree, "La langue \"%s\" n'a pas pu être enregistrée pour le prochain démarrage de l'application : %s");
VW_RESOURCESTRING(SMentionsLegales, "Mentions légales");
VW_RESOURCESTRING(SFermerMentions, "Fermer");
VW_RESOURCESTRING(SDansProduitComposant, "Dans %s, VELLORIA WORKS utilise le composant suivant :");
VW_RESOURCESTRING(SComposantApplications, "VELLORIA WORKS utilise le composant suivant dans ses applications :");
VW_RESOURCESTRING(SDansProduitComposants, "Dans %s, VELLORIA WORKS utilise les composants suivants :");

// ---- the language choice ------------------------------------------------------------------------

TFicheChoixLangue::TFicheChoixLangue(QObject* AOwner, const TypeDefinitionsLangues& ALangues,
                                     const QString& ANomApplication, const QString& ACheminExecutable)
    : TVWSkinForm(AOwner, 1), FNomApplication(ANomApplication), FCheminExecutable(ACheminExecutable)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    FLabelExplication = new TVWLabel(Contenu());
    FLabelExplication->SetWordWrap(true);
    colonne->addWidget(FLabelExplication);
    colonne->setContentsMargins(0, 0, 0, 0);
    FLabelExplication->setContentsMargins(5, 0, 5, 0);
    FPanelBas = new TVWSkinPanel(Contenu());
    FPanelBas->setFixedHeight(29);
    colonne->addWidget(FPanelBas);
    FCBLangues = new TVWComboBox(FPanelBas);
    FCBLangues->SetStyle(TComboBoxStyle::csDropDownList);
    // FPanelBas has no layout, so the combo is placed by hand; 5 + 243 + 5 gives the 253 content
    // width used in the final resize.
    FCBLangues->setGeometry(5, 4, 243, FCBLangues->height());
    FPanelFermer = new TVWSkinPanel(Contenu());
    FPanelFermer->setFixedHeight(28);
    colonne->addWidget(FPanelFermer);
    auto* boutons = new QHBoxLayout(FPanelFermer);
    boutons->setContentsMargins(5, 0, 5, 0);
    // The stretch takes the free width and pushes both buttons to the right edge.
    boutons->addStretch(1);
    FBtnAnnuler = new TVWButton(FPanelFermer);
    FBtnAnnuler->setFixedSize(69, 22);
    FBtnValider = new TVWButton(FPanelFermer);
    FBtnValider->setFixedSize(69, 22);
    boutons->addWidget(FBtnAnnuler);
    boutons->addWidget(FBtnValider);
    colonne->addStretch(1);

    setWindowTitle(LoadResString(SChoixLangueApplication));
    FBtnAnnuler->SetCaption(LoadResString(SAnnulerLangue));
    FBtnValider->SetCaption(LoadResString(SValiderLangue));
    FLabelExplication->SetCaption(Format(LoadResString(SChoisissezLangue), {FNomApplication}));
    FLabelExplication->SetAutoSize(true);

    QString active;
    // Both lists grow together, so combo row i describes FDefinitions[i]. BtnValiderClick relies
    // on this, so the combo must keep the insertion order. If several definitions are marked
    // Actif, the last one wins.
    for (const TypeDefinitionLangue& d : ALangues) {
        FListeLangues.append(d.Description);
        FDefinitions.push_back({d});
        if (d.Actif) active = d.Description;
    }
    FCBLangues->addItems(FListeLangues);
    // Start with no selection, so that without an active language the user has to pick one before
    // validating.
    FCBLangues->setCurrentIndex(-1);
    if (!active.isEmpty()) FCBLangues->SelectionnerTexte(active);
    else FBtnValider->setEnabled(false);

    // The handlers are attached after the initial selection, so CBLanguesChange does not run for
    // it; that is why the validate button's first state is set by hand above.
    FCBLangues->OnChange = Methode<&TFicheChoixLangue::CBLanguesChange>(this);
    FBtnValider->OnClick = Methode<&TFicheChoixLangue::BtnValiderClick>(this);
    FBtnAnnuler->OnClick = Methode<&TFicheChoixLangue::BtnAnnulerClick>(this);
    // 243 is the content width less the label's side margins of 5 each. QWidget's default
    // heightForWidth() returns -1, and the maximum with the size hint keeps such a value out of
    // the window height. With a label 30 high, the form becomes 255 by 30 + 29 + 28 + 2 = 89, the
    // last 2 being the one-pixel border on both sides.
    const int32_t hauteurLabel = FLabelExplication->heightForWidth(253 - 10);
    resize(253 + 2, std::max(hauteurLabel, FLabelExplication->sizeHint().height()) + 29 + 28 + 2);
}

void TFicheChoixLangue::CBLanguesChange(QObject*)
{
    // A combo without a selection reports -1, which disables the button.
    FBtnValider->setEnabled(FCBLangues->currentIndex() >= 0);
}

void TFicheChoixLangue::BtnValiderClick(QObject*)
{
    const int32_t i = FCBLangues->currentIndex();
    // The sign is tested before the cast, because -1 converted to size_t would become a huge
    // index.
    if (i < 0 || size_t(i) >= FDefinitions.size()) return;
    // This reference into FDefinitions is still read after done(), so the form must outlive the
    // handler. AfficherChoixLangue ensures it by keeping the form in a unique_ptr until exec() has
    // returned.
    const TypeDefinitionLangue& d = FDefinitions[size_t(i)].Valeur;
    try {
        EnregistrerLangue(false, FCheminExecutable, d.IdLangue);
    } catch (const std::exception& e) {
        // the choice would be lost at the next start: say so rather than promise it
        MessageInformationSansTitre(Format(LoadResString(SLangueNonEnregistree), {d.Description, QString::fromUtf8(e.what())}));
        // Leaving without done() keeps the dialog open after a failed save, so the user can try
        // again, choose another language or cancel.
        return;
    }
    // Reached when the save did not throw; the dialog is ended first and the confirmation comes
    // after it.
    done(mrOk);
    MessageInformationSansTitre(Format(LoadResString(SLanguePriseEnCompte), {d.Description}));
}

void TFicheChoixLangue::BtnAnnulerClick(QObject*)
{
    done(mrCancel);
}

// Ends with the same result as the cancel button, whichever path leads to reject().
void TFicheChoixLangue::reject()
{
    done(mrCancel);
}

void AfficherChoixLangue()
{
    // The form is created with a null owner, so this unique_ptr is what frees it.
    std::unique_ptr<TFicheChoixLangue> fiche(CreerFiche<TFicheChoixLangue>(
        nullptr, GetDefinitionsLangues(), QCoreApplication::applicationName(), QCoreApplication::applicationFilePath()));
    fiche->exec();
}

// ---- the legal notice ---------------------------------------------------------------------------

namespace {

// One row of the static table, pointing at string literals that are read as UTF-8. An empty
// address makes the matching label plain text instead of a link.
struct TLigneComposant
{
    const char* Nom;
    const char* Adresse;
    const char* Licence;
    const char* AdresseLicence;
};

constexpr const char* MIT = "https://opensource.org/license/mit";
constexpr const char* BSD3 = "https://opensource.org/license/bsd-3-clause";
constexpr const char* Apache2 = "https://www.apache.org/licenses/LICENSE-2.0";
constexpr const char* MPL2 = "https://www.mozilla.org/MPL/2.0/";

// The order matters: selector 1 takes the first seven rows, so inserting a row among them changes
// that list. A new row also needs the array size and the 27-bit mask in RemplirComposants raised,
// or it would not be listed.
constexpr std::array<TLigneComposant, 27> TableComposants = {{
    {"Chromium Embedded Framework bindings", "https://github.com/chromiumembedded", "(Mozilla Public Licence 1.1)", "https://www.mozilla.org/MPL/1.1/"},
    {"Chromium Embedded Framework", "https://bitbucket.org/chromiumembedded/cef", "(New BSD License)", BSD3},
    {"TinyMCE", "https://www.tiny.cloud/", "(GNU Lesser General Public License, version 2.1)", "https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html"},
    {"ICU", "https://icu.unicode.org/", "(Unicode license)", "https://www.unicode.org/license.txt"},
    {"jQuery", "https://jquery.com/", "(MIT license)", MIT},
    {"jQuery QR Code", "https://github.com/jeromeetienne/jquery-qrcode", "(MIT license)", MIT},
    {"Forge-JS", "https://github.com/digitalbazaar/forge", "(New BSD License)", BSD3},
    {"Pako", "https://github.com/nodeca/pako", "(MIT license)", MIT},
    {"Materialize CSS", "https://materializecss.com/", "(MIT license)", MIT},
    {"Montserrat Font Project", "https://github.com/JulietaUla/Montserrat", "(SIL Openfontlicense1.1)", "https://openfontlicense.org/"},
    {"Es6-promise", "https://github.com/stefanpenner/es6-promise", "(MIT license)", MIT},
    {"Katex", "https://katex.org/", "(MIT license)", MIT},
    {"MathQuill", "http://mathquill.com/", "(Mozilla Public License v 2.0)", MPL2},
    {"Html2canvas", "https://html2canvas.hertzen.com/", "(MIT license)", MIT},
    {"UPNG", "https://github.com/photopea/UPNG.js", "(MIT license)", MIT},
    {"UZIP", "https://github.com/photopea/UZIP.js", "(MIT license)", MIT},
    {"jsPDF", "https://github.com/parallax/jsPDF", "(MIT license)", MIT},
    {"videojs", "https://videojs.com/", "(Apache License, Version 2.0)", Apache2},
    {"videojs-record", "https://github.com/collab-project/videojs-record", "(MIT Licence)", MIT},
    {"sheetjs", "https://sheetjs.com/", "(Apache License, Version 2.0)", Apache2},
    {"Lottie-player", "https://github.com/LottieFiles/lottie-player", "(MIT Licence)", MIT},
    {"qr-scanner", "https://github.com/nimiq/qr-scanner", "(MIT Licence)", MIT},
    {"signature-pad", "https://github.com/szimek/signature_pad", "(MIT Licence)", MIT},
    {"DOMPurify", "https://github.com/cure53/DOMPurify", "(Mozilla Public License, v. 2.0)", MPL2},
    {"vmsg", "https://github.com/Kagami/vmsg", "(CCO)", "https://creativecommons.org/publicdomain/zero/1.0/"},
    {"QR Code generator", "https://www.qrcode.com/en/", "(Apache License, Version 2.0)", Apache2},
    {"PEP", "https://github.com/jquery/PEP", "(JQUERY licence)", "https://jquery.org/license/"},
}};

// Measures the text as a single line in the label's own font, so the font must be set before the
// label is placed. The height depends on the font alone, not on the text.
QSize TailleTexteLabel(const TVWLabel* ALabel, const QString& ATexte)
{
    const QFontMetrics m(QFontDepuisPolice(ALabel->Font()));
    return {m.horizontalAdvance(ATexte), m.height()};
}

} // namespace

TFicheMentionsLegales::TFicheMentionsLegales(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetResizeable(true);
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    SetMaximiser(false);
    QWidget* c = Contenu();
    FLabelExplication = new TVWLabel(c);
    FLabelExplication->SetAutoSize(false);
    FLabelExplication->SetWordWrap(true);
    FLabelExplication->setGeometry(5, 0, 431, 20);
    // The two model labels supply the parent, font, alignment and click handler of each row's
    // labels, and FLabelModele's position is the origin of the first row. RemplirComposants hides
    // them.
    FLabelModele = new TVWLabel(c);
    FLabelModele->SetAutoSize(false);
    FLabelModele->setGeometry(56, 28, 81, 14);
    FLabelModele->setCursor(Qt::PointingHandCursor);
    FLabelInfoModele = new TVWLabel(c);
    FLabelInfoModele->SetAutoSize(false);
    FLabelInfoModele->setGeometry(132, 28, 293, 14);
    FLabelInfoModele->setCursor(Qt::PointingHandCursor);
    FPanelFermer = new TVWSkinPanel(c);
    FPanelFermer->setGeometry(0, 84, 433, 28);
    FBtnFermer = new TVWButton(FPanelFermer);
    // The panel and button positions are provisional; the first show event recomputes them from
    // the final window size.
    FBtnFermer->setGeometry(FPanelFermer->width() - 71 - 10, 3, 71, 22);

    setWindowTitle(LoadResString(SMentionsLegales));
    FBtnFermer->SetCaption(LoadResString(SFermerMentions));
    // the links' pure blue is kept in the light mode; the dark mode takes its own link colour
    TFont lien = FLabelModele->Font();
    lien.Color = EstModeSombre() ? CouleurLien() : clBlue;
    lien.Style = {TFontStyle::fsBold, TFontStyle::fsUnderline};
    FLabelModele->SetFont(lien);
    // The licence label takes the link colour alone, keeping its own style rather than the name's
    // bold underline.
    TFont info = FLabelInfoModele->Font();
    info.Color = lien.Color;
    FLabelInfoModele->SetFont(info);
    // CreerLabelComposant copies these handlers from the models, so they must be set before
    // RemplirComposants runs.
    FLabelModele->OnClick = Methode<&TFicheMentionsLegales::LabelModeleClick>(this);
    FLabelInfoModele->OnClick = Methode<&TFicheMentionsLegales::LabelInfoModeleClick>(this);
    FBtnFermer->OnClick = Methode<&TFicheMentionsLegales::BtnFermerClick>(this);
    resize(441 + 2, 112 + 2);
}

// Call it once, before the form is shown: rows are appended to FComposants, and the layout is
// computed a single time at the first show.
void TFicheMentionsLegales::RemplirComposants(int32_t ASelecteur, const QString& ANomProduit)
{
    FRempli = true;
    FNomProduit = ANomProduit;
    FLabelModele->hide();
    FLabelInfoModele->hide();
    // Bit p - 1 stands for row p. (1u << 7) - 1 is 127, so row 7 (bit value 64) is kept and row 8
    // (128) is skipped. The 32-bit mask can address at most 32 rows.
    if (ASelecteur == 0 || ASelecteur == 2 || ASelecteur == 3) FMasque = (1u << 27) - 1;
    else if (ASelecteur == 1) FMasque = (1u << 7) - 1;
    else FMasque = 0;
    for (int32_t p = 1; p <= int32_t(TableComposants.size()); ++p) {
        if ((FMasque & (1u << (p - 1))) == 0) continue;
        const TLigneComposant& l = TableComposants[size_t(p - 1)];
        TComposant c;
        c.Nom = QString::fromUtf8(l.Nom);
        c.Adresse = QString::fromUtf8(l.Adresse);
        c.Licence = QString::fromUtf8(l.Licence);
        c.AdresseLicence = QString::fromUtf8(l.AdresseLicence);
        // The tag is the table index, yet the click handlers use it as an index into FComposants.
        // The two agree because each mask is an unbroken run of bits from bit 0; a mask with gaps
        // would make later rows open the wrong page.
        c.LabelNom = CreerLabelComposant(FLabelModele, p - 1, !c.Adresse.isEmpty());
        c.LabelLicence = CreerLabelComposant(FLabelInfoModele, p - 1, !c.AdresseLicence.isEmpty());
        FComposants.push_back(c);
    }
}

TVWLabel* TFicheMentionsLegales::CreerLabelComposant(TVWLabel* AModele, int32_t ATag, bool AAvecLien)
{
    // The label belongs to the model's parent widget, so the pointers kept in FComposants do not
    // own it.
    auto* l = new TVWLabel(AModele->parentWidget());
    TFont police = AModele->Font();
    l->SetAlignment(AModele->Alignment());
    l->SetAutoSize(false);
    l->setProperty("Tag", ATag);
    if (AAvecLien) {
        // The copied handler is bound to the form and shared by the rows; the sender's tag tells
        // them apart.
        l->OnClick = AModele->OnClick;
        l->setCursor(Qt::PointingHandCursor);
    } else {
        // Without a link, the label gets the ordinary text colour and loses the underline, but a
        // bold model stays bold.
        police.Color = EstModeSombre() ? CouleurTexte(true) : clBlack;
        police.Style.Exclure(TFontStyle::fsUnderline);
    }
    l->SetFont(police);
    l->show();
    return l;
}

// Sizes a label to its text and widens AEtendue, a running maximum of the right and bottom edges
// plus 4. A text 100 wide placed at x = 56 raises the extent to at least 160.
void TFicheMentionsLegales::PlacerLabel(TVWLabel* ALabel, QPoint APosition, const QString& ATexte, QPoint& AEtendue)
{
    const QSize t = TailleTexteLabel(ALabel, ATexte);
    ALabel->setGeometry(APosition.x(), APosition.y(), t.width(), std::max(t.height(), ALabel->height()));
    ALabel->SetCaption(ATexte);
    AEtendue.setX(std::max(AEtendue.x(), APosition.x() + t.width() + 4));
    AEtendue.setY(std::max(AEtendue.y(), APosition.y() + t.height() + 4));
}

void TFicheMentionsLegales::DisposerComposants()
{
    QString phrase;
    if (FComposants.size() == 1)
        phrase = FNomProduit.isEmpty() ? LoadResString(SComposantApplications)
                                       : Format(LoadResString(SDansProduitComposant), {FNomProduit});
    else
        phrase = Format(LoadResString(SDansProduitComposants), {FNomProduit});
    // The sentence is measured on one line, so it can set the window's width when it is longer
    // than the widest row.
    PlacerLabel(FLabelExplication, FLabelExplication->pos(), phrase, FTailleNecessaire);
    QPoint f(0, 0);
    QPoint q = FLabelModele->pos();
    for (const TComposant& c : FComposants) {
        PlacerLabel(c.LabelNom, q, c.Nom, f);
        // The licence starts 4 pixels after its own name, so licences do not form an aligned
        // column.
        q.setX(c.LabelNom->x() + c.LabelNom->width() + 4);
        PlacerLabel(c.LabelLicence, q, c.Licence, f);
        // Back to the left edge, below the name: a label 14 high at y = 28 puts the next row at
        // 46.
        q = QPoint(FLabelModele->x(), c.LabelNom->y() + c.LabelNom->height() + 4);
    }
    // f already holds absolute positions, so adding the model's x again leaves a right margin
    // equal to the left one. Below the rows, room is kept for the close panel plus 16.
    f.rx() += FLabelModele->x();
    f.ry() += FPanelFermer->height() + 16;
    FTailleNecessaire = QPoint(std::max(FTailleNecessaire.x(), f.x()), std::max(FTailleNecessaire.y(), f.y()));
}

void TFicheMentionsLegales::showEvent(QShowEvent* AEvent)
{
    // A widget can receive several show events; the flag keeps the layout and the size lock to the
    // first one.
    if (!FDispose) {
        FDispose = true;
        DisposerComposants();
        resize(FTailleNecessaire.x() + 20, FTailleNecessaire.y() + 5);
        // These two steps follow the resize because they read the new content size, and the button
        // comes second because it is placed from the panel's new width.
        FPanelFermer->setGeometry(0, Contenu()->height() - FPanelFermer->height(), Contenu()->width(), FPanelFermer->height());
        FBtnFermer->move(FPanelFermer->width() - FBtnFermer->width() - 10, FBtnFermer->y());
        SetResizeable(false);
        // The size is locked last, since fixing it earlier would block the resize above.
        setFixedSize(size());
    }
    TVWSkinForm::showEvent(AEvent);
    FBtnFermer->setFocus();
}

void TFicheMentionsLegales::LabelModeleClick(QObject* ASender)
{
    // A missing "Tag" property reads as 0, as it would for a model label; the bounds check then
    // covers a form that has no rows yet.
    const int32_t i = ASender->property("Tag").toInt();
    if (i >= 0 && size_t(i) < FComposants.size() && !FComposants[size_t(i)].Adresse.isEmpty())
        OuvrirUrl(FComposants[size_t(i)].Adresse);
}

void TFicheMentionsLegales::LabelInfoModeleClick(QObject* ASender)
{
    // Same lookup as for the name, but it opens the licence's page instead of the component's.
    const int32_t i = ASender->property("Tag").toInt();
    if (i >= 0 && size_t(i) < FComposants.size() && !FComposants[size_t(i)].AdresseLicence.isEmpty())
        OuvrirUrl(FComposants[size_t(i)].AdresseLicence);
}

void TFicheMentionsLegales::BtnFermerClick(QObject*)
{
    done(mrCancel);
}

void TFicheMentionsLegales::reject()
{
    done(mrCancel);
}

void AfficherMentionsLegales(int32_t ASelecteur, const QString& ANomProduit)
{
    std::unique_ptr<TFicheMentionsLegales> fiche(CreerFiche<TFicheMentionsLegales>(nullptr));
    // Filling comes before exec(), whose first show event lays out the rows present at that
    // moment.
    fiche->RemplirComposants(ASelecteur, ANomProduit);
    fiche->exec();
}
