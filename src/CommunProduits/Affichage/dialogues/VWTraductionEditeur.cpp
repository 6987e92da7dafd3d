/*
 * Turns a help identifier into a dialog and its answer. TMonsieurFiche::Afficher creates a
 * TVWTraductionEditeur, whose Charger reads the JSON file and whose ChargerFlux decodes it, parses
 * it, measures the page in a viewer and hands that viewer to the dialog chosen by the type.
 * GetTitre stops after the parsing and builds no widget. Both look in one folder held for the
 * whole process. A missing description raises EResNotFound, which Afficher turns into mrNone and
 * GetTitre lets through.
 */
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "network/JSONUtilitaire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStyle>

namespace {

VW_RESOURCESTRING(SAideIntrouvable, "Ressource %s introuvable");

// A description is a short page: anything larger is not one.
constexpr qint64 TailleMaxDescription = 16 * 1024 * 1024;
constexpr int32_t TailleMaxTitre = 10000;
// Past this the page would be wider than any screen.
constexpr int32_t LargeurMaxPage = 10000;

// The static is local to the function, so it is built on first use and does not depend on the
// order in which other globals are initialised.
QString& Dossier()
{
    static QString d;
    return d;
}

// The text of the bytes: UTF-8 unless a byte-order mark says otherwise.
QString Texte(const QByteArray& AOctets)
{
    // Bytes that start with FF FE are read as UTF-16 little-endian; without a mark no encoding is
    // found and UTF-8 is used.
    auto encodage = QStringConverter::encodingForData(AOctets);
    QStringDecoder decodeur(encodage.value_or(QStringConverter::Utf8));
    return decodeur.decode(AOctets);
}

// An identifier names a file of the folder, never a path.
bool IdentifiantValide(const QString& AIdentifiant)
{
    if (AIdentifiant.isEmpty() || AIdentifiant.size() > 200) return false;
    // Letters of any alphabet pass, accents included, but a dot or a slash does not, so "../Vraie"
    // is refused.
    for (const QChar c : AIdentifiant)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-')) return false;
    return true;
}

} // namespace

QString DossierAide()
{
    if (!Dossier().isEmpty()) return Dossier();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("aide"));
}

// An empty folder brings back the default beside the program.
void DefinirDossierAide(const QString& ADossier)
{
    Dossier() = ADossier;
}

QByteArray LireDescriptionAide(const QString& AIdentifiant)
{
    QFile f(QDir(DossierAide()).filePath(AIdentifiant + QStringLiteral(".json")));
    // The tests run left to right, so a refused identifier never reaches open. A bad name, an
    // unreadable file and one above 16777216 bytes all raise the same exception.
    if (!IdentifiantValide(AIdentifiant) || !f.open(QIODevice::ReadOnly) || f.size() > TailleMaxDescription)
        throw EResNotFound(Format(LoadResString(SAideIntrouvable), AIdentifiant));
    return f.readAll();
}

TDescriptionAide TDescriptionAide::Lire(const QString& ATexte)
{
    TDescriptionAide d;
    // Text that does not parse becomes an empty object. Each getter below answers false for a
    // member that is absent or of the wrong type, and the preset then stays: a "type" given as the
    // string "1" leaves 4.
    const TJsonValeur o = TJSONUtilitaire::Parse(ATexte).value_or(TJsonValeur::object());
    QString texte;
    int32_t entier = 0;
    if (TJSONUtilitaire::GetStringBrute(o, QStringLiteral("html"), texte)) d.Html = texte;
    if (TJSONUtilitaire::GetString(o, QStringLiteral("titre"), texte, TailleMaxTitre)) d.Titre = texte;
    if (TJSONUtilitaire::GetInteger(o, QStringLiteral("type"), entier)) d.Type = entier;
    if (TJSONUtilitaire::GetInteger(o, QStringLiteral("width"), entier)) d.Largeur = entier;
    if (TJSONUtilitaire::GetInteger(o, QStringLiteral("height"), entier)) d.Hauteur = entier;
    // The buttons are a bit mask sent as text: "40" is 8 + 32 and gives two buttons. Text that is
    // no number, or a mask above 32 bits such as 4294967296, gives an empty set.
    if (TJSONUtilitaire::GetVariable(o, QStringLiteral("boutons"), TypeHttpVariable::TypeHttpSetOf_MrFiche, texte)) {
        bool ok = false;
        const qulonglong bits = texte.toULongLong(&ok);
        d.Boutons = ok && bits <= 0xFFFFFFFFULL ? BoutonsDepuisBits(uint32_t(bits)) : TVWBDBoutons{};
    } else if (o.contains("boutons")) {
        // A member that is there but unreadable means no button, whereas an absent one keeps the
        // preset close button.
        d.Boutons = {};
    }
    return d;
}

TVWTraductionEditeur::TVWTraductionEditeur(QWidget* AOwner) : TVWSkinPanel(AOwner)
{
    // A child hidden explicitly stays hidden when its parent is shown.
    hide();
}

TVWTraductionEditeur::~TVWTraductionEditeur()
{
    // the viewer is the dialog's once taken in; the dialog is this panel's to free
    if (FViewer && FViewer->parentWidget() == this) delete FViewer.data();
    // The field is a QPointer: a dialog already destroyed, or never built, reads as null and the
    // delete does nothing.
    delete FDialogue.data();
}

void TVWTraductionEditeur::Charger(const QString& ANom)
{
    FNom = ANom;
    ChargerFlux(LireDescriptionAide(ANom));
}

void TVWTraductionEditeur::ChargerFlux(const QByteArray& AOctets)
{
    const QString texte = Texte(AOctets);
    // An empty file leaves viewer and dialog null, which Afficher takes as nothing to show.
    if (texte.isEmpty()) return;
    FDescription = TDescriptionAide::Lire(texte);
    const TDescriptionAide& d = FDescription;
    FType = uint8_t(d.Type);

    FViewer = new TVWHTMLViewer(this);
    FViewer->SetAutoScroll(true);
    FViewer->Document().SetLineSpacing(THtmlDocument::TypeLineSpacing::lsTiny);
    FViewer->SetCompactMode(true);
    FViewer->SetHTML(d.Html);

    // The width is bounded before it is scaled: -5 becomes 0 and 20000 becomes 10000.
    const int32_t largeur = ScaleSelonDPI(std::clamp(d.Largeur, 0, LargeurMaxPage));
    const TRect page = FViewer->CalculerTaille(largeur);
    // The page must be loaded before it is measured. A page taller than the maximum is cut there
    // and scrolls in the viewer.
    const int32_t hauteur = std::min(page.Bottom, ScaleSelonDPI(HauteurMaxPage));

    QWidget* proprietaire = GetFichePremierPlan();
    // Only kinds 1 and 3 are given the description's buttons, and only 1 and 4 its title.
    switch (d.Type) {
    case 1: FDialogue = CreerFiche<TVWBoiteDeDialogueGenerale>(proprietaire, d.Boutons, d.Titre, FViewer.data()); break;
    case 2: FDialogue = CreerFiche<TVWInformation>(proprietaire, FViewer.data()); break;
    case 3: FDialogue = CreerFiche<TVWConfirmation>(proprietaire, d.Boutons, FViewer.data()); break;
    case 4: FDialogue = CreerFiche<TVWMrFiche>(proprietaire, d.Titre, FViewer.data()); break;
    // With no dialog to take it in, the viewer is still this panel's child and is freed by the
    // destructor.
    default: return;
    }
    // the page takes the dialog's colour
    const QColor c = FDialogue->palette().color(QPalette::Window);
    FViewer->SetColor(RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())));
    // Room for the scroll bar is added to the width, so the bar does not eat into the width the
    // page was measured at.
    FDialogue->RedimensionnerControle(largeur + FViewer->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FViewer), std::max(0, hauteur));
    // The page is set again now that its colour and size are final; the first call served the
    // measuring.
    FViewer->SetHTML(d.Html);
}

int32_t TMonsieurFiche::Afficher(const QString& AIdentifiant)
{
    if (AIdentifiant.isEmpty()) return mrNone;
    QWidget* proprietaire = GetFichePremierPlan();
    auto* editeur = new TVWTraductionEditeur(proprietaire);
    int32_t reponse = mrNone;
    try {
        editeur->Charger(AIdentifiant);
        if (TVWCustomBoiteDeDialogue* d = editeur->Dialogue()) {
            d->Afficher(true);
            // The editor's pointer is tested again because it turns null if the dialog was
            // destroyed while shown, and d must not be read then.
            if (editeur->Dialogue()) reponse = TVWCustomBoiteDeDialogue::GetModalResultBouton(d->ModalResultBouton());
        }
    } catch (...) {
        // Every exception ends here as mrNone, so the delete below still runs.
        reponse = mrNone;
    }
    delete editeur;
    return reponse;
}

// Unlike Afficher, this lets EResNotFound reach the caller; an empty file gives an empty title.
QString TMonsieurFiche::GetTitre(const QString& AIdentifiant)
{
    const QString texte = Texte(LireDescriptionAide(AIdentifiant));
    if (texte.isEmpty()) return {};
    return TDescriptionAide::Lire(texte).Titre;
}
