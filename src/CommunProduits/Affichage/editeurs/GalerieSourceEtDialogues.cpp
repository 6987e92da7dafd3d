/*
 * Draws one gallery page as a column of four sections, each with a title and one or more live
 * widgets filled with sample data. PageSourceEtDialogues passes the same vertical position through
 * the sections by reference, and each one moves it past what it has drawn, so their call order is
 * their order on the page. Widgets are built, put into the wanted state and handed to PoserFiche
 * with the canvas; the unique_ptr or the local parent widget then frees them when the section
 * returns.
 */
#include "CommunProduits/Affichage/editeurs/GalerieSourceEtDialogues.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/dialogues/FicheApercuImpConfiguration.h"
#include "CommunProduits/Affichage/dialogues/FicheChoixLangue.h"
#include "CommunProduits/Affichage/dialogues/VWColorDialog.h"
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

namespace {

// A key typed into the editor as the keyboard would.
void Taper(QWidget* AEditeur, int AToucheQt, const QString& ATexte)
{
    // sendEvent delivers the key before it returns, so the event can live on the stack and the
    // next key finds the text and the caret already changed.
    QKeyEvent appui(QEvent::KeyPress, AToucheQt, Qt::NoModifier, ATexte);
    QApplication::sendEvent(AEditeur, &appui);
}

void FenetreSource(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Source HTML : ré-indenté, coloré, balise inconnue soulignée, suggestions ouvertes"));
    y += 20;
    std::unique_ptr<TShowSourceForm> fiche(CreerFiche<TShowSourceForm>(nullptr));
    auto* editeur = new TVWHTMLMemoDebug(fiche->Contenu());
    fiche->SetEditeur(editeur);
    editeur->setPlainText(QStringLiteral("<div class=\"cadre\" style=\"color: red\"><p id=\"p1\">Bonjour <b>tout</b> le monde"
                                         "<br/><spam>inconnue</spam></p><table border=\"1\"><tr><td colspan=\"2\">x</td>"
                                         "</tr></table></div>"));
    fiche->resize(560, 330);
    // Showing the form re-indents and colours the text through its showEvent, so the text must be
    // set before this line and the caret placed after it.
    fiche->show();
    QApplication::setActiveWindow(fiche.get());
    editeur->setFocus();
    QCoreApplication::processEvents();
    editeur->PlacerCurseur(3, int32_t(editeur->Lignes().value(3).size()));
    Taper(editeur, Qt::Key_Return, QStringLiteral("\r"));
    Taper(editeur, Qt::Key_Less, QStringLiteral("<"));
    Taper(editeur, Qt::Key_D, QStringLiteral("d"));
    Taper(editeur, Qt::Key_I, QStringLiteral("i"));
    PoserFiche(C, *fiche, 8, y);
    if (editeur->Suggestions()->isVisible()) {
        // The list is placed in screen coordinates, so its position is brought back to the form's
        // own and then shifted by the form's place on the page.
        const QPoint p = fiche->mapFromGlobal(editeur->Suggestions()->pos());
        PoserFiche(C, *editeur->Suggestions(), 8 + p.x(), y + p.y());
    }
    fiche->hide();
    y += fiche->height() + 16;
}

void Couleurs(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Choix de couleur : étroit, puis ouvert sur la teinte, la saturation et la luminance"));
    y += 20;
    std::unique_ptr<TVWPickColorDialog> etroit(CreerFiche<TVWPickColorDialog>(nullptr));
    etroit->SetCouleur(RGB(0x40, 0x8D, 0xCC));
    etroit->PnlClr(0)->SetCouleur(RGB(0, 128, 0));
    etroit->PnlClr(1)->SetCouleur(RGB(0x40, 0x8D, 0xCC));
    etroit->PnlClr(1)->SetTuile(true);
    PoserFiche(C, *etroit, 8, y);
    std::unique_ptr<TVWPickColorDialog> ouvert(CreerFiche<TVWPickColorDialog>(nullptr));
    ouvert->SetCouleur(RGB(0xED, 0x65, 0x66));
    ouvert->BtnOpenPersoClick();
    ouvert->EdL()->SetValue(150);
    // The second dialog starts 24 pixels to the right of the first, whatever width that one takes.
    PoserFiche(C, *ouvert, 8 + etroit->width() + 24, y);
    y += ouvert->height() + 16;
}

void PetitsDialogues(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Téléphones avec SMS, pages à imprimer, langue de l'application"));
    y += 20;
    // The frame is declared before the phone editor it owns and lives to the end of the function,
    // so tel can still be measured for the last line.
    QWidget cadre;
    cadre.resize(300, 120);
    auto* tel = new TVWTelephonesEdit(&cadre);
    tel->SetGestionSMS(true);
    tel->SetNumero(TypeGenreTelephone::TGTFixe, QStringLiteral("0123456789"));
    tel->SetIndicatif(TypeGenreTelephone::TGTFixe, QStringLiteral("33"));
    tel->SetNumero(TypeGenreTelephone::TGTMobile, QStringLiteral("0612345678"));
    cadre.show();
    QCoreApplication::processEvents();
    tel->repaint();
    QCoreApplication::processEvents();
    // The frame shrinks or grows to the editor's size, read after the events have been processed.
    cadre.resize(tel->size());
    PoserFiche(C, cadre, 8, y);
    cadre.hide();

    std::unique_ptr<TFicheApercuImpConfiguration> pages(CreerFiche<TFicheApercuImpConfiguration>(nullptr));
    pages->Document()->FNombrePage = 12;
    pages->Document()->FPageCourante = 4;
    pages->Document()->FNombreCopie = 2;
    pages->show();
    QCoreApplication::processEvents();
    PoserFiche(C, *pages, 340, y);
    pages->hide();

    TypeDefinitionsLangues langues;
    for (const auto& [id, nom] : {std::pair<TLangId, const char*>{1036, "Français"}, {1033, "English (United States)"}}) {
        TypeDefinitionLangue d;
        d.IdLangue = id;
        d.Description = QString::fromUtf8(nom);
        d.Actif = id == 1036;
        langues.append(d);
    }
    std::unique_ptr<TFicheChoixLangue> langue(
        CreerFiche<TFicheChoixLangue>(nullptr, langues, QStringLiteral("Console d'administration"), QStringLiteral("/opt/console")));
    PoserFiche(C, *langue, 680, y);
    // The three dialogs stand side by side at 8, 340 and 680, so the tallest one decides where the
    // next section starts.
    y += std::max({tel->height(), pages->height(), langue->height()}) + 16;
}

void Mentions(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Mentions légales (sélecteur 1)"));
    y += 20;
    std::unique_ptr<TFicheMentionsLegales> fiche(CreerFiche<TFicheMentionsLegales>(nullptr));
    fiche->RemplirComposants(1, QStringLiteral("Console d'administration 2027"));
    fiche->show();
    QCoreApplication::processEvents();
    PoserFiche(C, *fiche, 8, y);
    fiche->hide();
    y += fiche->height() + 16;
}

} // namespace

void PageSourceEtDialogues(TCanvas& ACanvas)
{
    int32_t y = 8;
    FenetreSource(ACanvas, y);
    Couleurs(ACanvas, y);
    PetitsDialogues(ACanvas, y);
    Mentions(ACanvas, y);
}
