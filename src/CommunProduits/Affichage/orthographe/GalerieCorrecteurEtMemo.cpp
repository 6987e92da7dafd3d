/*
 * Paints a gallery page of real dialogs: two spelling checks side by side, then the memo form
 * beside the HTML frame, then the error-report box. Each window is created, filled, drawn on the
 * canvas through PoserFiche and hidden, without a modal loop. A scoped object redirects the user
 * data folder and the checker's language while the page is drawn, then puts both back. The running
 * y moves down by the tallest window of each row.
 */
#include "CommunProduits/Affichage/orthographe/GalerieCorrecteurEtMemo.h"

#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/FicheMemo.h"
#include "CommunProduits/Affichage/orthographe/FormSpellRichEdit.h"
#include "CommunProduits/Affichage/orthographe/FrameAfficHtml.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <algorithm>
#include <memory>

namespace {

// A user dictionary folder of the page's own, with fr-FR.
class TDossierCorrecteur
{
public:
    // Both old values are saved in the initialiser list, before the body overwrites them.
    TDossierCorrecteur() : FAvant(qgetenv("XDG_DATA_HOME")), FLangue(GLangueCorrecteur)
    {
        qputenv("XDG_DATA_HOME", FDossier.path().toUtf8());
        // The folder path is asked for only after the variable has changed, so that a path built
        // from it lands in the temporary folder.
        QDir().mkpath(GetDossierDictionnairesUtilisateur() + QStringLiteral("fr-FR"));
        GLangueCorrecteur = QStringLiteral("fr-FR");
    }
    ~TDossierCorrecteur()
    {
        GLangueCorrecteur = FLangue;
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. Testing isNull keeps the two apart, so an unset variable is unset again rather
        // than left empty.
        if (FAvant.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FAvant);
    }

private:
    // Members are destroyed after the destructor's body, so the temporary folder is removed only
    // once the environment no longer points to it.
    QTemporaryDir FDossier;
    QByteArray FAvant;
    QString FLangue;
};

// Draws a title with the dialog 20 below it, and returns the height used by both, so a dialog 300
// high gives 320.
int32_t Correcteur(TCanvas& C, int32_t x, int32_t y, const QString& ATitre, const QString& ATexte)
{
    TitreGalerie(C, x, y, ATitre);
    std::unique_ptr<TFormSpellRichEdit> f(CreerFiche<TFormSpellRichEdit>(nullptr, Bounds(0, 0, 10, 10), 0, 0, ATexte, 0,
                                                                         TOnCountCharProc(), TSurValidationSpellRichEdit(),
                                                                         TNotifyEvent(), true));
    f->show();
    f->Next();
    PoserFiche(C, *f, x, y + 20, true);
    f->hide();
    return f->height() + 20;
}

} // namespace

void PageCorrecteurEtMemo(TCanvas& C)
{
    // Must stay alive while the spelling dialogs below are created and used, hence a named local
    // and not a temporary.
    const TDossierCorrecteur dossier;
    int32_t y = 8;
    const int32_t h1 = Correcteur(C, 8, y, QStringLiteral("Correcteur : une faute et ses suggestions"),
                                  QStringLiteral("La maisonn a un grand jardin fleuri."));
    const int32_t h2 = Correcteur(C, 620, y, QStringLiteral("Correcteur : un mot en doublon"),
                                  QStringLiteral("Il dort sur le le tapis."));
    // The two dialogs share a row, so the taller one decides: returned heights of 320 and 340 move
    // y from 8 to 364.
    y += std::max(h1, h2) + 16;

    int32_t hauteurLigne = 0;
    TitreGalerie(C, 8, y, QStringLiteral("Mémo : titre, indice en italique et rappel du saut de ligne"));
    {
        std::unique_ptr<TFicheMemo> memo(CreerFiche<TFicheMemo>(nullptr));
        memo->setWindowTitle(QStringLiteral("Envoi du rapport d'erreur"));
        memo->LabelMemo->SetCaption(QStringLiteral("Complément d'informations"));
        // The font is changed on a copy, so it has to be set back on the label to take effect.
        TFont police = memo->LabelRetourALaLigne->Font();
        police.Style.Inclure(TFontStyle::fsItalic);
        memo->LabelRetourALaLigne->SetFont(police);
        memo->LabelRetourALaLigne->SetCaption(QStringLiteral("Merci de saisir ici les circonstances d'utilisation\n"
                                                             "Pour insérer un retour à la ligne taper Maj. + Entrée"));
        memo->MemoTexte->AffecterTexte(QStringLiteral("Après un clic sur Exporter,\nla liste s'est fermée."));
        // Called once the two-line caption and the text are in place, so the adjustment can take
        // them into account.
        memo->AjusterPanelBas();
        PoserFiche(C, *memo, 8, y + 20, true);
        hauteurLigne = memo->height();
        memo->hide();
    }
    TitreGalerie(C, 720, y, QStringLiteral("Cadre HTML d'une mise à jour bloquée"));
    // Follows the same steps as TFrameAfficHtml::Afficher but stops short of exec, which would
    // block the page.
    auto* cadre = NewObject<TFrameAfficHtml>(nullptr);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> d(CreerFiche<TVWBoiteDeDialogueGenerale>(
        nullptr, TVWBDBoutons{TVWBDBouton::VWBFermer}, QStringLiteral("Mise à jour impossible"), cadre));
    cadre->SetExplication(QStringLiteral("Un proxy empêche le fonctionnement de la mise à jour automatique."));
    cadre->SetMessageErreur(QStringLiteral("407 Proxy Authentication Required"));
    cadre->SetHTML(QStringLiteral("<h3>Accès refusé</h3><p>Authentification requise par le proxy. "
                                  "<a href=\"https://proxy.exemple.fr/\">Se connecter</a></p>"));
    TFrameAfficHtml::Dimensionner(*d);
    PoserFiche(C, *d, 720, y + 20, true);
    hauteurLigne = std::max(hauteurLigne, d->height());
    d->hide();
    // Unlike the heights from Correcteur, hauteurLigne leaves out the title, so 36 covers its 20
    // plus a gap of 16. A tallest window of 330 moves y by 366.
    y += hauteurLigne + 36;

    {
        TitreGalerie(C, 8, y, QStringLiteral("Boîte de rapport d'erreur"));
        std::unique_ptr<TVWInformationNCheckBox> boite(
            CreerFiche<TVWInformationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBRappErr}));
        boite->SetTitreMessage(QStringLiteral("Une erreur est survenue"));
        boite->SetTexteMessage(QStringLiteral("L'index 12 est hors des bornes de la liste (0..3)."));
        // Sized after both texts are set and before drawing.
        boite->CalculerTaille(true);
        PoserFiche(C, *boite, 8, y + 20, true);
        boite->hide();
    }
}

