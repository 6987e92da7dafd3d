/*
 * Builds the modal dialogs in which the user picks an HTTP proxy, the servers reached directly or
 * an automatic configuration address, reads test results and accepts a suggested change. A content
 * object loads its lines from the shared IConfigClientsHttp and feeds them to a TVWSelec list.
 * Edits go through Editer and AppliquerSaisie while the dialog is open, whereas the selected value
 * is stored by MemoriserSelection. In the proxy and address dialogs a tester sits behind the
 * custom button: it runs the test under a wait window, then opens the results dialog. Each content
 * object must outlive the dialog that displays it, which is why it is created first.
 */
#include "configuration/ecrans/ChoixConfigClientsHttp.h"

#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"
#include "core/containers/Orderings.h"
#include "core/system/Path.h"
#include "network/UrlDecomposee.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>

VW_RESOURCESTRING(SPasDeServeurProxy, "(pas de serveur proxy)");
VW_RESOURCESTRING(SAucunServeur, "(aucun serveur)");
// Format fills %s with the typed text after trimming. The two test captions containing %s further
// down need one argument in the same way.
VW_RESOURCESTRING(SAdresseConfigHttpMalFormee, "\"%s\" n'est pas une adresse bien formée.");
VW_RESOURCESTRING(SCaptionServeursProxy, "Serveurs proxy");
VW_RESOURCESTRING(SCaptionServeursEnAccesDirect, "Serveurs en accès direct");
VW_RESOURCESTRING(SCaptionAdressesConfigAuto, "Adresses de configuration automatique");
VW_RESOURCESTRING(SBoutonTester, "Tester");
VW_RESOURCESTRING(SBoutonChercherMeilleureConfig, "Chercher une meilleure configuration");
VW_RESOURCESTRING(SCaptionModificationsSuggerees, "Modifications suggérées");
VW_RESOURCESTRING(SOptionConfigSysteme, "Utiliser les paramètres de proxy par défaut du système");
VW_RESOURCESTRING(SOptionConfigVelloria, "Utiliser des paramètres personnalisés");
VW_RESOURCESTRING(SOptionUrlConfig, "Utiliser une adresse de configuration automatique (peut être lent)");
VW_RESOURCESTRING(SOptionWpad, "Détecter automatiquement les paramètres (Protocole WPAD, peut être très lent)");
VW_RESOURCESTRING(SPourConnexionsHttp, "Pour les connexions HTTP :");
VW_RESOURCESTRING(SPourConnexionsHttps, "Pour les connexions HTTPS :");
VW_RESOURCESTRING(SServeursEnAccesDirect, "Serveurs en accès direct");
VW_RESOURCESTRING(STitreAjouterAdresseTest, "Ajouter une adresse de test");
VW_RESOURCESTRING(STitreColAdresseTest, "Adresse de test");
VW_RESOURCESTRING(STitreColResultat, "Résultat");
VW_RESOURCESTRING(STitreColDetail, "Détail");
VW_RESOURCESTRING(STitreColProxyUtilise, "Serveur proxy utilisé");
VW_RESOURCESTRING(STitreColServeurProxy, "Serveur proxy");
VW_RESOURCESTRING(STitreColException, "Serveur");
VW_RESOURCESTRING(STitreColAdresse, "Adresse");
VW_RESOURCESTRING(SCaptionTestProxy, "Test du serveur proxy %s");
VW_RESOURCESTRING(SCaptionTestSansProxy, "Test sans passer par un serveur proxy");
VW_RESOURCESTRING(SCaptionTestUrlConfig, "Test de l'adresse de configuration automatique %s");

namespace {

constexpr int32_t LongueurMaxSaisie = 200;
// Column numbers of the results list. FTitres in TContenuSelecResultat is read by these same
// values, so the order of its titles must follow them.
constexpr int32_t ColonneAdresse = 0;
constexpr int32_t ColonneResultat = 1;
constexpr int32_t ColonneDetail = 2;
constexpr int32_t ColonneProxy = 3;

// Opens the text editor over the cell itself. ATexte goes in as the initial text and comes back as
// the typed one, and without a list or its ListeChoix nothing is asked and the answer is false.
// AColonne and ALigne are content coordinates, so both are converted to list coordinates before
// the cell's rectangle is requested.
bool SaisieEnPlace(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, QString& ATexte)
{
    if (!AListe || !AListe->ListeChoix) return false;
    TRect rect{};
    AListe->GetRectCelluleEdition(rect, AListe->ColonneContenuEnColonneListe(AColonne),
                                  AListe->LigneContenuEnLigneListe(ALigne));
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    return SaisirChaine(AListe->ListeChoix->Liste(), rect, LongueurMaxSaisie, true, false, &ValiderParEntree, touche,
                        ATexte);
}

// Holder of the input function that replaces the in-place editor when it is set. One value serves
// every content object of the process, and the function-local static is built on first use, so it
// can be set even while other globals are being initialised.
TContenuSelecTextesConfigHttp::TSaisie& Saisie()
{
    static TContenuSelecTextesConfigHttp::TSaisie s;
    return s;
}

// Same kind of process-wide holder, for the function that reports the keyboard modifiers; while it
// is empty, ShiftCtrl asks Qt.
TContenuSelecResultat::TModificateurs& Modificateurs()
{
    static TContenuSelecResultat::TModificateurs m;
    return m;
}

// Process-wide holder again, for the function that opens the trace file; while it is empty,
// OuvrirTraces goes through the shell.
TContenuSelecResultat::TOuvertureFichier& OuvertureFichier()
{
    static TContenuSelecResultat::TOuvertureFichier o;
    return o;
}

// An empty string is how "connect directly" is represented, so it is turned into words only for
// display.
QString ProxyOuAucun(const QString& AProxy)
{
    return AProxy.isEmpty() ? LoadResString(SPasDeServeurProxy) : AProxy;
}

// The dialog is freed with its owner or here, whichever comes first.
struct TDialogueSelec
{
    QPointer<TVWSelec> D;
    // QPointer becomes null when the owner destroys the dialog first, and deleting null does
    // nothing, so the dialog is never deleted twice.
    ~TDialogueSelec() { delete D.data(); }
};

// Multiple selection also allows several entries to be deleted together. It doesn't make the proxy
// or the configuration address multi-valued: their MemoriserSelection ignores a selection that
// isn't exactly one line.
TypeOptionsListeSelec OptionsChoix(bool AMultiple)
{
    using OL = TypeOptionListeSelec;
    TypeOptionsListeSelec o{OL::cSelecAvecLigneNouveau, OL::cSelecEditableDoubleClic, OL::cSelecSupprPoubelle,
                            OL::cSelecSansBoutonRecherche};
    if (AMultiple) o.Inclure(OL::cSelecAvecMultiSelection);
    return o;
}

// Room for a few lines at least: the lists grow with the searches' findings.
void HauteurChoix(TListeSelec* AListe, int32_t ALignes)
{
    // 20 units per line plus 8 in all, scaled afterwards: 8 lines give 168 units before DPI
    // scaling.
    AListe->SetHauteurMin(ScaleSelonDPI(ALignes * 20 + 8));
}

// Width of the widest text plus a margin of 24, kept between AMin and 600. AMin must already be
// scaled by the caller, while the margin and the ceiling are scaled here. At a scale of 1 with
// AMin 260, a text of 300 gives 324 and one of 700 gives 600.
int32_t LargeurTexte(TListeSelec* AListe, const QStringList& ATextes, int32_t AMin)
{
    const QFontMetrics m(AListe->font());
    int32_t l = AMin;
    for (const QString& t : ATextes) l = std::max(l, int32_t(m.horizontalAdvance(t)) + ScaleSelonDPI(24));
    return std::min(l, ScaleSelonDPI(600));
}

}   // namespace

bool EstAdresseBienFormee(const QString& AAdresse)
{
    TypeUrlDecomposee u;
    if (!u.TrySetUrlComplete(AAdresse) || u.NomServeur.isEmpty()) return false;
    // tests and scripts are fetched over HTTP only
    return u.Protocole.compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0 ||
           u.Protocole.compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// The result is shown in an HTML cell by TContenuSelecProposition, so labels and configured values
// alike go through TexteVersHTML before being joined to the tags. A value added here needs the
// same conversion, or its characters would be read as markup.
QString HtmlPropositionModifConfigClientsHttp(const TypePropositionModifConfigClientsHttp& AProposition)
{
    using G = TypeGenreConfigProxyClientsHttp;
    const auto gras = [](const TResourceString& ATexte) {
        return QStringLiteral("<b>") + TexteVersHTML(LoadResString(ATexte)) + QStringLiteral("</b>");
    };
    switch (AProposition.GenreConfigProxy) {
    case G::gcpConfigSysteme: return gras(SOptionConfigSysteme);
    case G::gcpConfigVelloria: {
        // The exceptions are joined first and converted as one text; an empty list is spelled out
        // rather than leaving a blank cell.
        const QString exceptions = AProposition.TabExceptionsProxiesVelloria.isEmpty()
                                       ? LoadResString(SAucunServeur)
                                       : AProposition.TabExceptionsProxiesVelloria.join(QStringLiteral(", "));
        return gras(SOptionConfigVelloria) + QStringLiteral("<br/><table><tr><td>") +
               TexteVersHTML(LoadResString(SPourConnexionsHttp)) + QStringLiteral("</td><td>") +
               TexteVersHTML(ProxyOuAucun(AProposition.ProxyHttpVelloria)) + QStringLiteral("</td></tr><tr><td>") +
               TexteVersHTML(LoadResString(SPourConnexionsHttps)) + QStringLiteral("</td><td>") +
               TexteVersHTML(ProxyOuAucun(AProposition.ProxyHttpsVelloria)) + QStringLiteral("</td></tr><tr><td>") +
               TexteVersHTML(FormaterLibelle(LoadResString(SServeursEnAccesDirect))) + QStringLiteral("</td><td>") +
               TexteVersHTML(exceptions) + QStringLiteral("</td></tr></table>");
    }
    case G::gcpUrlConfig:
        return gras(SOptionUrlConfig) + QStringLiteral("<br/>") + TexteVersHTML(AProposition.UrlConfigProxies);
    case G::gcpWpad: return gras(SOptionWpad);
    }
    // Reached only for a kind that has no case above; the proposal then displays as an empty line.
    return {};
}

// ---------------------------------------------------------------- TContenuSelecTextesConfigHttp

void TContenuSelecTextesConfigHttp::DefinirSaisie(TSaisie ASaisie)
{
    // Takes effect for content objects that already exist too, since they read the holder at each
    // edit. An empty function brings back the in-place editor.
    Saisie() = std::move(ASaisie);
}

// No lines are loaded here: during base construction a virtual call would not reach a derived
// Charger, so the derived constructors load them.
TContenuSelecTextesConfigHttp::TContenuSelecTextesConfigHttp(IConfigClientsHttp* AConfig) : FConfig(AConfig) {}

// Reloads the lines from the configuration at each call, then settles the selection. AAjoutees
// works both ways: it brings in the current selection and takes out the one to display. A pending
// choice from an edit comes first, then the kept selection, then the configured value.
bool TContenuSelecTextesConfigHttp::Remplir(TListeSelec*, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees,
                                           int32_t& ANbLignes, bool AGarderSelection)
{
    Charger();
    ANbLignes = int32_t(FLignes.size());
    ARetirees.clear();
    // One-shot flag raised by AppliquerSaisie. It outranks AGarderSelection so that a text just
    // entered becomes the selected one, and it is lowered at once so that later refreshes don't
    // undo the user's choice.
    if (FChoisirCourant) {
        FChoisirCourant = false;
        AAjoutees = LignesCourantes();
    } else if (AGarderSelection) {
        TypeLignesSelec gardees;
        // The list may have shrunk since the selection was made: with 3 lines left, {1, 4} becomes
        // {1}.
        for (const int32_t l : AAjoutees)
            if (l >= 0 && l < ANbLignes) gardees.append(l);
        AAjoutees = gardees;
    } else {
        AAjoutees = LignesCourantes();
    }
    return false;
}

// The creation line has a negative number and so gets an empty text here.
QString TContenuSelecTextesConfigHttp::GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne)
{
    return ALigne >= 0 && ALigne < FLignes.size() ? FLignes[ALigne] : QString();
}

QString TContenuSelecTextesConfigHttp::GetTexteTitre(TListeSelec*, int32_t, int32_t)
{
    return FTitre;
}

bool TContenuSelecTextesConfigHttp::Modifiable(int32_t)
{
    return true;
}

bool TContenuSelecTextesConfigHttp::EstLectureSeule(TListeSelec*, int32_t, int32_t ALigne)
{
    // the creation line is always open
    return ALigne >= 0 && !Modifiable(ALigne);
}

// Line numbers outside the current list are dropped silently, so the result can be shorter than
// ALignes.
QStringList TContenuSelecTextesConfigHttp::Textes(const TypeLignesSelec& ALignes) const
{
    QStringList r;
    for (const int32_t l : ALignes)
        if (l >= 0 && l < FLignes.size()) r.append(FLignes[l]);
    return r;
}

// Finds the lines holding the given values, ignoring case, in list order rather than in the order
// of AValeurs. With lines "", "A:80", "b:80" and values "B:80", "a:80" the result is {1, 2}.
// Values absent from the list add nothing.
TypeLignesSelec TContenuSelecTextesConfigHttp::LignesDe(const QStringList& AValeurs) const
{
    TypeLignesSelec r;
    for (int32_t l = 0; l < FLignes.size(); ++l)
        for (const QString& v : AValeurs)
            if (FLignes[l].compare(v, Qt::CaseInsensitive) == 0) {
                r.append(l);
                // Two values differing only by case match the same line, which must be listed
                // once.
                break;
            }
    return r;
}

// Common end of every edit: a negative ALigne adds an entry, otherwise that line is renamed.
// Checks come before any change, so a false return means that nothing was added or renamed. A
// blank text is refused without a message, a malformed address with one.
bool TContenuSelecTextesConfigHttp::AppliquerSaisie(int32_t ALigne, const QString& ATexte)
{
    const QString texte = ATexte.trimmed();
    if (texte.isEmpty()) return false;
    if (AdresseExigee() && !EstAdresseBienFormee(texte)) {
        MessageInformationSansTitre(Format(LoadResString(SAdresseConfigHttpMalFormee), {texte}));
        return false;
    }
    if (ALigne < 0) {
        Ajouter(texte);
    } else {
        // Modifiable is asked again although Editer already did: the results list's version
        // depends on the keys held at this moment, so the answer may have changed.
        if (ALigne >= FLignes.size() || !Modifiable(ALigne)) return false;
        Renommer(FLignes[ALigne], texte);
    }
    // The derived class learns of the new text before FChoisirCourant makes the next Remplir ask
    // for LignesCourantes. Charger comes last, so that FLignes reflects the change as soon as this
    // method returns.
    SurNouveauTexte(texte);
    FChoisirCourant = true;
    Charger();
    return true;
}

// Gets the text from the installed input function, or else from the in-place editor, and hands it
// to AppliquerSaisie. An existing line is refused before the editor opens if it is out of range or
// locked; a creation skips that test because its line number points at no entry.
bool TContenuSelecTextesConfigHttp::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                                          int32_t& ALigne)
{
    const bool creation = AMode == TypeModeEditionSelec::cEditSelecNouveau;
    // Cleared first, so that a cancelled or refused input doesn't leave a previous creation's
    // success for Creer to report.
    FCree = false;
    if (!creation && (ALigne < 0 || ALigne >= FLignes.size() || !Modifiable(ALigne))) return false;
    QString texte = creation ? QString() : FLignes[ALigne];
    const bool saisi = Saisie() ? Saisie()(AListe, AColonne, ALigne, texte) : SaisieEnPlace(AListe, AColonne, ALigne, texte);
    if (!saisi) return false;
    // A creation is always passed as -1, whatever line number the list supplied.
    const bool fait = AppliquerSaisie(creation ? -1 : ALigne, texte);
    FCree = creation && fait;
    return fait;
}

// Only reports what Editer achieved; the entry itself was already added by AppliquerSaisie.
bool TContenuSelecTextesConfigHttp::Creer(TListeSelec*, int32_t AEtatCreation)
{
    return AEtatCreation == 3 && FCree;
}

// All or nothing: one locked or out-of-range line blocks the deletion of the whole selection, and
// an empty selection is refused.
bool TContenuSelecTextesConfigHttp::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString&)
{
    for (const int32_t l : ALignes)
        if (l < 0 || l >= FLignes.size() || !Modifiable(l)) return false;
    return !ALignes.isEmpty();
}

bool TContenuSelecTextesConfigHttp::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes)
{
    // Line numbers are turned into texts before anything is removed, because Charger renumbers the
    // lines afterwards.
    const QStringList textes = Textes(ALignes);
    if (textes.isEmpty()) return false;
    SupprimerTextes(textes);
    Charger();
    return true;
}

// ---------------------------------------------------------------- the three choosers

TContenuSelecProxy::TContenuSelecProxy(IConfigClientsHttp* AConfig, IAttente* AAttente, bool AHttps)
    : inherited(AConfig), FAttente(AAttente), FHttps(AHttps),
      FCourant(AHttps ? AConfig->GetProxyHttpsVelloria() : AConfig->GetProxyHttpVelloria())
{
    FTitre = LoadResString(STitreColServeurProxy);
    // Loaded at once rather than at the first Remplir: ChoisirProxyConfigHttp measures these lines
    // for the column width before it runs the dialog.
    Charger();
}

void TContenuSelecProxy::Charger()
{
    FLignes = QStringList{QString()} + FConfig->GetTabProxiesConnus();
}

bool TContenuSelecProxy::Modifiable(int32_t ALigne)
{
    return ALigne > 0 && ALigne < FLignes.size() && FConfig->ProxyConnuModifiable(FLignes[ALigne]);
}

QString TContenuSelecProxy::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne)
{
    // Only the display changes. FLignes[0] stays empty, and that empty value is what gets stored
    // or tested.
    if (ALigne == 0) return LoadResString(SPasDeServeurProxy);
    return inherited::GetTexteCellule(AListe, AColonne, ALigne);
}

// The list's own selection takes precedence, and AAjoutees serves when there is no list. With no
// line, several lines or an invalid one, the configured proxy is left as it was and the answer is
// still true.
bool TContenuSelecProxy::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec&)
{
    const TypeLignesSelec lignes = AListe ? AListe->GetLignesChoisies() : AAjoutees;
    if (lignes.size() != 1 || lignes[0] < 0 || lignes[0] >= FLignes.size()) return true;
    // the empty entry sets no proxy
    FCourant = FLignes[lignes[0]];
    // One class serves both protocols: the flag given at construction decides which of the two
    // settings is written.
    if (FHttps) FConfig->SetProxyHttpsVelloria(FCourant);
    else FConfig->SetProxyHttpVelloria(FCourant);
    return true;
}

TContenuSelecException::TContenuSelecException(IConfigClientsHttp* AConfig)
    : inherited(AConfig), FCourantes(AConfig->GetTabExceptionsProxiesVelloria())
{
    FTitre = LoadResString(STitreColException);
    Charger();
}

bool TContenuSelecException::Modifiable(int32_t ALigne)
{
    return ALigne >= 0 && ALigne < FLignes.size() && FConfig->ExceptionProxiesConnueModifiable(FLignes[ALigne]);
}

// Here the whole selection is the value, unlike the proxy chooser: the selected servers replace
// the previous exceptions, and an empty selection stores an empty list.
bool TContenuSelecException::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                                                const TypeLignesSelec&)
{
    FCourantes = Textes(AListe ? AListe->GetLignesChoisies() : AAjoutees);
    FConfig->SetTabExceptionsProxiesVelloria(FCourantes);
    return true;
}

TContenuSelecUrlConfig::TContenuSelecUrlConfig(IConfigClientsHttp* AConfig, IAttente* AAttente)
    : inherited(AConfig), FAttente(AAttente), FCourant(AConfig->GetUrlConfigProxies())
{
    FTitre = LoadResString(STitreColAdresse);
    Charger();
}

// Follows the proxy chooser's rule: the address changes only when exactly one valid line is
// selected.
bool TContenuSelecUrlConfig::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                                                const TypeLignesSelec&)
{
    const TypeLignesSelec lignes = AListe ? AListe->GetLignesChoisies() : AAjoutees;
    if (lignes.size() != 1 || lignes[0] < 0 || lignes[0] >= FLignes.size()) return true;
    FCourant = FLignes[lignes[0]];
    FConfig->SetUrlConfigProxies(FCourant);
    return true;
}

// ---------------------------------------------------------------- results

void TContenuSelecResultat::DefinirModificateurs(TModificateurs AModificateurs)
{
    Modificateurs() = std::move(AModificateurs);
}

void TContenuSelecResultat::DefinirOuvertureFichier(TOuvertureFichier AOuverture)
{
    OuvertureFichier() = std::move(AOuverture);
}

// Asks for the keys held right now, which doesn't depend on a key event having been delivered
// first. Further modifiers don't matter: Ctrl+Shift+Alt counts as well.
bool TContenuSelecResultat::ShiftCtrl()
{
    const Qt::KeyboardModifiers m = Modificateurs() ? Modificateurs()() : QGuiApplication::queryKeyboardModifiers();
    return m.testFlag(Qt::ShiftModifier) && m.testFlag(Qt::ControlModifier);
}

// Works on its own copy of the results, so the caller's table isn't needed once the object is
// built. FEtats is read by the numeric value of the state.
TContenuSelecResultat::TContenuSelecResultat(IConfigClientsHttp* AConfig,
                                             const TypeTabResultatsTestsConfigClientsHttp& AResultats)
    : inherited(AConfig), FResultats(DupliquerResultatsTestsConfigClientsHttp(AResultats)),
      FTitres{LoadResString(STitreColAdresseTest), LoadResString(STitreColResultat), LoadResString(STitreColDetail),
              LoadResString(STitreColProxyUtilise)},
      FEtats(GetTextesEtatsTestsConfigClientsHttp())
{
    Charger();
}

QString TContenuSelecResultat::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    return FTitres.value(AColonne);
}

// Results are looked up by address, not by line number, because the lines are the configured test
// addresses and can change while the dialog is open. An address added after the test therefore
// shows only its name and leaves the other columns blank.
QString TContenuSelecResultat::GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne)
{
    if (ALigne < 0) return AColonne == ColonneAdresse ? LoadResString(STitreAjouterAdresseTest) : QString();
    if (ALigne >= FLignes.size()) return {};
    if (AColonne == ColonneAdresse) return FLignes[ALigne];
    TypeResultatTestConfigClientsHttp r;
    if (!TryGetResultatTestConfigClientsHttp(FResultats, FLignes[ALigne], r)) return {};
    switch (AColonne) {
    // The enumeration value serves as the index, so the state texts must keep the order of
    // TypeEtatTestConfigClientsHttp. A value outside the list gives an empty text.
    case ColonneResultat: return FEtats.value(int32_t(r.Etat));
    case ColonneDetail: return r.InfoCompl;
    case ColonneProxy: return r.Proxy;
    default: return {};
    }
}

bool TContenuSelecResultat::GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                                       TypeOptionsAffichageCellule& AOptions)
{
    // the cells are plain text: what a server or a proxy answered is never read as markup
    AOptions.FAfficherEnHtml = false;
    // Returning true here still matters: the plain-text setting above applies to all columns,
    // while colour and bold are for the result column alone.
    if (AColonne != ColonneResultat || ALigne < 0 || ALigne >= FLignes.size()) return true;
    TypeResultatTestConfigClientsHttp r;
    if (!TryGetResultatTestConfigClientsHttp(FResultats, FLignes[ALigne], r)) return true;
    using E = TypeEtatTestConfigClientsHttp;
    switch (r.Etat) {
    case E::etcErreurComm: AOptions.FontColor = RGB(0xC0, 0x20, 0x20); break;
    case E::etcAuthProxyNecessaire: AOptions.FontColor = RGB(0x9A, 0x4A, 0x00); break;
    case E::etcErreurServeur: AOptions.FontColor = RGB(0x7A, 0x5F, 0x00); break;
    case E::etcSucces: AOptions.FontColor = RGB(0x0B, 0x6B, 0x28); break;
    }
    AOptions.FontStyles = {TFontStyle::fsBold};
    return true;
}

// Gives the result column an icon matching the state, so that the state doesn't rest on colour
// alone. Other columns and addresses without a result get the empty glyph.
TypeInfoChar TContenuSelecResultat::GetCaractereCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                                       TypeOptionsAffichageImageCellule& AOptions)
{
    TypeResultatTestConfigClientsHttp r;
    if (AColonne != ColonneResultat || ALigne < 0 || ALigne >= FLignes.size() ||
        !TryGetResultatTestConfigClientsHttp(FResultats, FLignes[ALigne], r))
        return TypeInfoChar::Empty();
    TypeInfoChar g = TypeInfoChar::Empty();
    using E = TypeEtatTestConfigClientsHttp;
    switch (r.Etat) {
    case E::etcErreurComm: g.FCodeChar = C_icon_remove; break;
    case E::etcAuthProxyNecessaire: g.FCodeChar = C_icon_cle; break;
    case E::etcErreurServeur: g.FCodeChar = C_icon_warning_sign; break;
    case E::etcSucces: g.FCodeChar = C_icon_check; break;
    }
    // the cell's text colour, the state's
    g.FontColor = clNone;
    AOptions.HAlign = TAlignment::taLeftJustify;
    return g;
}

// Holding Ctrl+Shift makes a locked address count as open, so that EstLectureSeule doesn't hold
// back the gesture by which Editer opens its traces. Deletion asks this method too, so the same
// keys lift the lock there. The answer is then true for an invalid line as well, hence the range
// tests made by the callers.
bool TContenuSelecResultat::Modifiable(int32_t ALigne)
{
    if (ShiftCtrl()) return true;
    return ALigne >= 0 && ALigne < FLignes.size() && FConfig->UrlTestModifiable(FLignes[ALigne]);
}

// With Ctrl+Shift held, editing an existing line opens its traces instead. The answer is false
// because no text has changed. Creating a line isn't affected by the keys.
bool TContenuSelecResultat::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne)
{
    if (AMode != TypeModeEditionSelec::cEditSelecNouveau && ShiftCtrl()) {
        OuvrirTraces(ALigne);
        return false;
    }
    return inherited::Editer(AListe, AMode, AColonne, ALigne);
}

// Writes the automatic proxy traces of this address to a temporary file and opens it. Returns the
// file's path, or an empty string if the line has no result, the result has no traces or the file
// can't be written. The name is fixed, so each call replaces the previous traces.
QString TContenuSelecResultat::OuvrirTraces(int32_t ALigne)
{
    if (ALigne < 0 || ALigne >= FLignes.size()) return {};
    TypeResultatTestConfigClientsHttp r;
    if (!TryGetResultatTestConfigClientsHttp(FResultats, FLignes[ALigne], r) || r.TracesAutoProxy.isEmpty()) return {};
    const QString fichier = QDir(GetRepertoireTemporaire()).filePath(QStringLiteral("TracesAutoProxy.log"));
    QSaveFile f(fichier);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(r.TracesAutoProxy.toUtf8());
    // QSaveFile puts the content under its final name only at commit, so the opening has to come
    // after it; a failed write leaves an earlier file untouched.
    if (!f.commit()) return {};
    if (OuvertureFichier()) OuvertureFichier()(fichier);
    else ExecuterShell(fichier, QStringLiteral("open"));
    return fichier;
}

// ---------------------------------------------------------------- proposals

TContenuSelecProposition::TContenuSelecProposition(IConfigClientsHttp* AConfig,
                                                   const TypeTabPropositionsModifConfigClientsHttp& APropositions)
    : FConfig(AConfig), FPropositions(DupliquerPropositionsModifConfigClientsHttp(APropositions))
{
    // The HTML is prepared once, in the order of FPropositions. A line number therefore designates
    // the same proposal in both lists, which MemoriserSelection depends on.
    for (const auto& p : FPropositions) FHtml.append(HtmlPropositionModifConfigClientsHttp(p));
}

// Nothing is reloaded, as the proposals don't change while shown. The first one is preselected on
// a fresh display; with no proposals the selection is empty, and a kept selection is passed back
// as received.
bool TContenuSelecProposition::Remplir(TListeSelec*, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees,
                                      int32_t& ANbLignes, bool AGarderSelection)
{
    ANbLignes = int32_t(FHtml.size());
    ARetirees.clear();
    if (!AGarderSelection) AAjoutees = FHtml.isEmpty() ? TypeLignesSelec{} : TypeLignesSelec{0};
    return false;
}

QString TContenuSelecProposition::GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne)
{
    return FHtml.value(ALigne);
}

bool TContenuSelecProposition::GetOptionsAffichageCellule(TListeSelec*, int32_t, int32_t,
                                                          TypeOptionsAffichageCellule& AOptions)
{
    // Needed because FHtml holds markup; the values inside it were already converted by
    // HtmlPropositionModifConfigClientsHttp.
    AOptions.FAfficherEnHtml = true;
    return true;
}

int32_t TContenuSelecProposition::GetHauteurLigne(TListeSelec* AListe, int32_t ALigne)
{
    // The tallest proposal has a title and three table rows (HTTP, HTTPS, direct access), hence
    // four ordinary line heights.
    return 4 * TContenuSelec::GetHauteurLigne(AListe, ALigne);
}

// Applies the chosen proposal to the configuration, and does nothing unless exactly one valid line
// is selected.
bool TContenuSelecProposition::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                                                  const TypeLignesSelec&)
{
    const TypeLignesSelec lignes = AListe ? AListe->GetLignesChoisies() : AAjoutees;
    if (lignes.size() == 1 && lignes[0] >= 0 && lignes[0] < int32_t(FPropositions.size()))
        FConfig->AppliquerPropositionModifConfig(FPropositions[size_t(lignes[0])]);
    return true;
}

// ---------------------------------------------------------------- testers

TypeTabResultatsTestsConfigClientsHttp AvecIndicateurAttente(
    const std::function<TypeTabResultatsTestsConfigClientsHttp()>& AOperation)
{
    RefPtr<IProgression> indicateur;
    // Only the wait window is covered by this try. An exception thrown by the operation itself
    // goes on to the caller.
    try {
        indicateur = CreerProgression({}, QString());
        if (indicateur) indicateur->Afficher();
    } catch (const std::exception&) {
        // no wait window here: the test runs all the same
        indicateur = nullptr;
    }
    // Hides the window on the way out, whether the operation returned or threw. Being declared
    // after indicateur, it is destroyed first, while the reference it holds is still valid. The
    // window is thus gone before the caller opens the results dialog.
    struct TMasquer
    {
        RefPtr<IProgression>& P;
        ~TMasquer()
        {
            if (P) P->Masquer();
        }
    } masquer{indicateur};
    return AOperation();
}

TTesteurProxy::TTesteurProxy(IConfigClientsHttp* AConfig, IAttente* AAttente, TVWSelec* ASelec,
                             TContenuSelecProxy* AContenu)
    : FConfigHttp(AConfig), FAttente(AAttente), FSelec(ASelec), FContenuSelec(AContenu)
{
}

// Runs when the dialog's custom button is pressed. It needs exactly one selected line; otherwise
// nothing is tested and the neutral action is returned.
TypeResultatActionCustom TTesteurProxy::Tester(const TRect&)
{
    const TypeLignesSelec lignes = FSelec->Liste()->GetLignesChoisies();
    if (lignes.size() != 1 || lignes[0] < 0 || lignes[0] >= FContenuSelec->Lignes().size())
        return TypeResultatActionCustom::cActionNeutre;
    const QString proxy = FContenuSelec->Lignes()[lignes[0]];
    const auto resultats = AvecIndicateurAttente([&] { return FConfigHttp->TesterProxy(proxy, FAttente); });
    // No options: the proxy column would only repeat the proxy already named in the caption.
    AfficherResultats(FConfigHttp, proxy.isEmpty() ? LoadResString(SCaptionTestSansProxy)
                                                   : Format(LoadResString(SCaptionTestProxy), {proxy}),
                      resultats, 0);
    return TypeResultatActionCustom::cActionMajGarderSelection;
}

TTesteurUrlConfig::TTesteurUrlConfig(IConfigClientsHttp* AConfig, IAttente* AAttente, TVWSelec* ASelec,
                                     TContenuSelecUrlConfig* AContenu)
    : FConfigHttp(AConfig), FAttente(AAttente), FSelec(ASelec), FContenuSelec(AContenu)
{
}

// Same course as the proxy test, but the result needs the proxy column: a configuration script can
// choose a different proxy for each address.
TypeResultatActionCustom TTesteurUrlConfig::Tester(const TRect&)
{
    const TypeLignesSelec lignes = FSelec->Liste()->GetLignesChoisies();
    if (lignes.size() != 1 || lignes[0] < 0 || lignes[0] >= FContenuSelec->Lignes().size())
        return TypeResultatActionCustom::cActionNeutre;
    const QString url = FContenuSelec->Lignes()[lignes[0]];
    const auto resultats = AvecIndicateurAttente([&] { return FConfigHttp->TesterUrlConfigProxies(url, FAttente); });
    AfficherResultats(FConfigHttp, Format(LoadResString(SCaptionTestUrlConfig), {url}), resultats,
                      OptionResultatsColonneProxy);
    return TypeResultatActionCustom::cActionMajGarderSelection;
}

// ---------------------------------------------------------------- the dialogs

bool ChoisirProxyConfigHttp(IConfigClientsHttp* AConfig, IAttente* AAttente, bool AHttps, QWidget* AAncrage)
{
    // The order of these locals matters. They are destroyed in reverse, so the dialog goes before
    // the content it was given, and the tester, which points to both, goes first.
    const std::unique_ptr<TContenuSelecProxy, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecProxy>(AConfig, AAttente, AHttps));
    TDialogueSelec d{TVWSelec::CreateSurControle(LoadResString(SCaptionServeursProxy), AAncrage)};
    TTesteurProxy testeur(AConfig, AAttente, d.D, contenu.get());
    // The tester is captured by reference, which holds because Executer returns before testeur
    // leaves scope.
    d.D->SetActionCustom(LoadResString(SBoutonTester), [&testeur](const TRect& R) { return testeur.Tester(R); });
    d.D->Liste()->DefinirColonnes({0}, {LargeurTexte(d.D->Liste(), contenu->Lignes(), ScaleSelonDPI(260))}, {}, {});
    d.D->Liste()->DefinirColonnesEditables({0}, {0});
    HauteurChoix(d.D->Liste(), 8);
    const int32_t r = d.D->Executer(contenu.get(), {TypeOptionSelec::cSelecModale}, OptionsChoix(true));
    // Tells only whether the dialog was validated. Additions, renames and deletions are carried
    // out as they are made, so false doesn't prove that the list of known proxies is unchanged.
    return r == TVWSelec::cResultatValide;
}

// No custom button here: exceptions have no test of their own, so no IAttente is needed either.
// Several servers can be selected and all of them are stored.
bool ChoisirExceptionsConfigHttp(IConfigClientsHttp* AConfig, QWidget* AAncrage)
{
    const std::unique_ptr<TContenuSelecException, FreeObjectDeleter> contenu(NewObject<TContenuSelecException>(AConfig));
    TDialogueSelec d{TVWSelec::CreateSurControle(LoadResString(SCaptionServeursEnAccesDirect), AAncrage)};
    d.D->Liste()->DefinirColonnes({0}, {LargeurTexte(d.D->Liste(), contenu->Lignes(), ScaleSelonDPI(220))}, {}, {});
    d.D->Liste()->DefinirColonnesEditables({0}, {0});
    HauteurChoix(d.D->Liste(), 8);
    const int32_t r = d.D->Executer(contenu.get(), {TypeOptionSelec::cSelecModale}, OptionsChoix(true));
    return r == TVWSelec::cResultatValide;
}

// Put together like the proxy dialog, with the same lifetimes: content first, then dialog, then
// tester. Pressing the test button opens the results over this dialog, which stays open
// underneath.
bool ChoisirUrlConfigHttp(IConfigClientsHttp* AConfig, IAttente* AAttente, QWidget* AAncrage)
{
    const std::unique_ptr<TContenuSelecUrlConfig, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecUrlConfig>(AConfig, AAttente));
    TDialogueSelec d{TVWSelec::CreateSurControle(LoadResString(SCaptionAdressesConfigAuto), AAncrage)};
    TTesteurUrlConfig testeur(AConfig, AAttente, d.D, contenu.get());
    d.D->SetActionCustom(LoadResString(SBoutonTester), [&testeur](const TRect& R) { return testeur.Tester(R); });
    d.D->Liste()->DefinirColonnes({0}, {LargeurTexte(d.D->Liste(), contenu->Lignes(), ScaleSelonDPI(320))}, {}, {});
    d.D->Liste()->DefinirColonnesEditables({0}, {0});
    HauteurChoix(d.D->Liste(), 8);
    const int32_t r = d.D->Executer(contenu.get(), {TypeOptionSelec::cSelecModale}, OptionsChoix(true));
    return r == TVWSelec::cResultatValide;
}

// Shows the results and returns true only if the user asked for a better configuration, which
// requires OptionResultatsChercherMeilleure in AOptions. The caller has to start that search.
// Simply closing the dialog gives false.
bool AfficherResultats(IConfigClientsHttp* AConfig, const QString& ACaption,
                       const TypeTabResultatsTestsConfigClientsHttp& AResultats, uint32_t AOptions)
{
    const std::unique_ptr<TContenuSelecResultat, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecResultat>(AConfig, AResultats));
    auto* dialogue = CreerFiche<TVWSelecAvecMeilleureConfiguration>(GetFichePremierPlanOuApplication(), ACaption,
                                                                   nullptr, TRect{});
    // The dialog may be destroyed before the flag is read at the end, so it is watched through
    // this pointer; liberation then frees it if it still exists.
    const QPointer<TVWSelecAvecMeilleureConfiguration> garde(dialogue);
    const TDialogueSelec liberation{QPointer<TVWSelec>(dialogue)};
    // no anchor: over the form that asked
    dialogue->SetPosition(TPosition::poMainFormCenter);
    // The button is widened to fit this longer label, with a margin of 20 scaled units.
    if (AOptions & OptionResultatsChercherMeilleure) {
        const QString texte = LoadResString(SBoutonChercherMeilleureConfig);
        dialogue->BoutonCustom->resize(dialogue->BoutonCustom->fontMetrics().horizontalAdvance(texte) + ScaleSelonDPI(20),
                                       dialogue->BoutonCustom->height());
    }
    if (AOptions & OptionResultatsChercherMeilleure)
        dialogue->SetActionCustom(LoadResString(SBoutonChercherMeilleureConfig), [dialogue](const TRect&) {
            // The flag is set before closing because it is read as soon as Executer returns. The
            // closing result alone couldn't tell this button from an ordinary validation.
            dialogue->MeilleureDemandee = true;
            dialogue->Fermer(TVWSelec::cResultatValide);
            return TypeResultatActionCustom::cActionNeutre;
        });
    const bool avecProxy = AOptions & OptionResultatsColonneProxy;
    dialogue->Liste()->DefinirLignesTitre({1.0});
    // All four columns are always declared, so their numbers stay the same; without the option,
    // the proxy column is named in the separate list that follows the widths.
    dialogue->Liste()->DefinirColonnes(
        {ColonneAdresse, ColonneResultat, ColonneDetail, ColonneProxy},
        {ScaleSelonDPI(240), ScaleSelonDPI(150), ScaleSelonDPI(260), ScaleSelonDPI(160)},
        avecProxy ? QList<int32_t>{} : QList<int32_t>{ColonneProxy}, {});
    // Only the test address can be edited; the other columns come from the test.
    dialogue->Liste()->DefinirColonnesEditables({ColonneAdresse}, {ColonneAdresse});
    HauteurChoix(dialogue->Liste(), 8);
    using OL = TypeOptionListeSelec;
    // The return value isn't used: the outcome is carried by MeilleureDemandee.
    dialogue->Executer(contenu.get(), {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecAvecBoutonFermer,
                                       TypeOptionSelec::cSelecResizeable},
                       {OL::cSelecAvecLigneNouveau, OL::cSelecEditableDoubleClic, OL::cSelecSupprPoubelle,
                        OL::cSelecAvecMultiSelection, OL::cSelecSansBoutonRecherche, OL::cSelecEditionPure});
    return garde && garde->MeilleureDemandee;
}

// Shows the suggested changes and returns true if the user validated. The change itself is applied
// by the content's MemoriserSelection, so the caller has nothing left to apply.
bool AfficherPropositions(IConfigClientsHttp* AConfig, const TypeTabPropositionsModifConfigClientsHttp& APropositions)
{
    const std::unique_ptr<TContenuSelecProposition, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecProposition>(AConfig, APropositions));
    TDialogueSelec d{TVWSelec::CreateSurRect(LoadResString(SCaptionModificationsSuggerees), TRect{})};
    d.D->SetPosition(TPosition::poMainFormCenter);
    d.D->Liste()->DefinirColonnes({0}, {ScaleSelonDPI(460)}, {}, {});
    HauteurChoix(d.D->Liste(), 12);
    using OL = TypeOptionListeSelec;
    // Neither a creation line nor multiple selection is offered: proposals can't be edited, and
    // one is applied only when it is selected alone.
    const int32_t r = d.D->Executer(contenu.get(), {TypeOptionSelec::cSelecModale},
                                    {OL::cSelecSansBoutonRecherche, OL::cSelecSelectionVideNonValidable,
                                     OL::cSelecAdapterHauteurLignes});
    return r == TVWSelec::cResultatValide;
}
