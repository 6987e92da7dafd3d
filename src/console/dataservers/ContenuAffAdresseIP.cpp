/*
 * Fills a selection list with the local IP addresses of one data server or secondary server, taken
 * from the user base, and lets the user add, change and remove them. Adresses is the displayed
 * copy: it is reloaded when the list is attached or filled, and it gives the cells their text. A
 * change builds the complete new list and hands it to Enregistrer, which goes through the base's
 * services. Saving does not touch Adresses, so the list must be filled again before its row
 * numbers are used for another change.
 */
#include "console/dataservers/ContenuAffAdresseIP.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/containers/TypeEnsemble.h"
#include "network/AdressesIp.h"

VW_RESOURCESTRING(SListeIPAdresseIPTitre, "Adresse IP");
VW_RESOURCESTRING(SListeIPAdresseIPNonValide, "Cette adresse IP n'est pas valide !");
VW_RESOURCESTRING(SListeIPAdresseIPDejaDansListe, "L'adresse IP est déjà dans la liste");
VW_RESOURCESTRING(SListeIPCreationImpossible, "Création impossible !");
VW_RESOURCESTRING(SListeIPModificationImpossible, "Modification impossible !");
VW_RESOURCESTRING(SListeIPSuppressionAdresseImpossible, "Impossible de supprimer cette adresse IP");
VW_RESOURCESTRING(SListeIPSuppressionImpossible, "Suppression impossible !");

namespace {

// Wider than any address, since an IPv6 one takes at most 45 characters: blanks typed or pasted
// with it still fit and are removed afterwards.
constexpr int32_t LongueurMaxAdresseListe = 255;

// Copies the elements by index and sorts nothing itself: the order of the result is the one
// TypeEnsemble keeps.
QStringList EnListeTriee(const TypeEnsemble<QString>& AEnsemble)
{
    QStringList r;
    r.reserve(AEnsemble.Count());
    for (int32_t i = 0; i < AEnsemble.Count(); ++i) r.append(AEnsemble[i]);
    return r;
}

QString AdresseSansBlancs(const QString& ATexte)
{
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : ATexte)
        if (!c.isSpace()) r.append(c);
    return r;
}

} // namespace

TContenuAffAdresseIP::TContenuAffAdresseIP(IGestionBaseUtilisateurs* ASource) : FSource(ASource) {}

// Null both without a source and when the source has no base loaded. Display then shows an empty
// list, while reading for a creation and saving throw.
TBaseXiUTI* TContenuAffAdresseIP::Base() const
{
    return FSource ? FSource->GetBaseXi() : nullptr;
}

// The parsed values serve only as a check. What is returned is the typed text without its blanks,
// not a rewritten form, and an empty result means that the entry is neither IPv4 nor IPv6.
QString TContenuAffAdresseIP::AdresseSaisie(const QString& ATexte)
{
    const QString a = AdresseSansBlancs(ATexte);
    TypeIpv4 v4{};
    TypeIpv6 v6{};
    return TryChaineEnAdresseIpv4(a, v4) || TryChaineEnAdresseIpv6(a, v6) ? a : QString();
}

bool TContenuAffAdresseIP::Remplir(TListeSelec* AListe, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool)
{
    SurAttachementListe(AListe);
    ANbLignes = int32_t(Adresses.size());
    return false;
}

void TContenuAffAdresseIP::SurAttachementListe(TListeSelec* AListe)
{
    inherited::SurAttachementListe(AListe);
    // Cleared before the tests so that each early return leaves an empty list.
    Adresses.clear();
    // a disabled list shows nothing, not even a stale list
    TBaseXiUTI* base = Base();
    if (!AListe || !AListe->isEnabled() || !base) return;
    TypeServeurDonnees s;
    TypeServeurSecondaire s2;
    // A number of 0 means that no server of that kind is chosen. An article that is not found
    // raises nothing here: the secondary server is tried next, and failing that the list stays
    // empty.
    if (NumeroServeurDonnees && base->XiServeurDonnees()->TryGetArticle(NumeroServeurDonnees, s))
        Adresses = s.ParametresPublication.AdressesIPLocale;
    else if (NumeroServeurSecondaire && base->XiServeurSecondaire()->TryGetArticle(NumeroServeurSecondaire, s2))
        Adresses = s2.ParametresPublication.AdressesIPLocale;
}

// Reads the base again instead of using Adresses, so that a creation starts from what is stored
// now and not from what was on screen.
QStringList TContenuAffAdresseIP::AdressesStockees() const
{
    TBaseXiUTI* base = Base();
    if (!base) throw Exception(QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
    if (NumeroServeurDonnees) return base->XiServeurDonnees()->GetArticle(NumeroServeurDonnees).ParametresPublication.AdressesIPLocale;
    return base->XiServeurSecondaire()->GetArticle(NumeroServeurSecondaire).ParametresPublication.AdressesIPLocale;
}

// Callers pass the complete list, not a difference: Supprimer removes an address just by leaving
// it out.
void TContenuAffAdresseIP::Enregistrer(const QStringList& AAdresses)
{
    TBaseXiUTI* base = Base();
    if (!base) throw Exception(QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
    // The data server comes first when both numbers are set, as in AdressesStockees, so that
    // reading and saving concern the same server.
    if (NumeroServeurDonnees) base->ServiceServeurDonnees()->ModifierAdressesIpLocales(NumeroServeurDonnees, AAdresses);
    else base->ServiceServeurSecondaire()->ModifierAdressesIpLocalesDonnees(NumeroServeurSecondaire, AAdresses);
}

bool TContenuAffAdresseIP::Saisir(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, QString& ATexte)
{
    // When set, this function replaces the entry in the cell and decides alone whether a text was
    // given.
    if (Saisie) return Saisie(AListe, AColonne, ALigne, ATexte);
    if (!AListe || !AListe->ListeChoix) return false;
    TVelloriaListe* g = AListe->ListeChoix->Liste();
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    // Rows and columns of the content are not those of the displayed grid, hence the two
    // conversions. The key that ended the entry is not used.
    return g->SaisirDansCellule(AListe->ColonneContenuEnColonneListe(AColonne), AListe->LigneContenuEnLigneListe(ALigne),
                                LongueurMaxAdresseListe, true, false, &ValiderParEntreeOuTab, touche, ATexte);
}

bool TContenuAffAdresseIP::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne)
{
    if (AMode == TypeModeEditionSelec::cEditSelecNouveau) {
        // a new address
        FSaisieCreation = false;
        QString texte;
        if (!Saisir(AListe, AColonne, -1, texte)) return false;
        // Set as soon as a text is given, before it is checked: a refused or duplicate address
        // also has the list refreshed.
        FSaisieCreation = true;
        const QString adresse = AdresseSaisie(texte);
        if (adresse.isEmpty()) {
            MessageInformation(LoadResString(SListeIPAdresseIPNonValide), QString());
            return true;
        }
        // Covers the reading as well as the save, since AdressesStockees throws when no base is
        // loaded.
        try {
            TypeEnsemble<QString> ensemble;
            for (const QString& a : AdressesStockees()) ensemble.Add(a);
            if (ensemble.Contains(adresse)) {
                MessageInformationAvecTitre(LoadResString(SListeIPAdresseIPDejaDansListe), LoadResString(SListeIPCreationImpossible));
                return true;
            }
            ensemble.Add(adresse);
            Enregistrer(EnListeTriee(ensemble));
        } catch (const std::exception& e) {
            // the controller's own reason, not a duplicate it was not
            MessageInformationAvecTitre(TexteException(e), LoadResString(SListeIPCreationImpossible));
        }
        return true;
    }
    // A row outside the list answers False, whereas a cancelled entry on a valid row answers True
    // below.
    if (ALigne < 0 || ALigne >= Adresses.size()) return false;
    const QString ancienne = Adresses[ALigne];
    QString texte = ancienne;
    if (!Saisir(AListe, AColonne, ALigne, texte)) return true;
    const QString adresse = AdresseSaisie(texte);
    if (adresse.isEmpty()) {
        MessageInformation(LoadResString(SListeIPAdresseIPNonValide), QString());
        return true;
    }
    // Nothing is sent when the address is unchanged, including when only blanks were added to it.
    if (adresse == ancienne) return true;
    TypeEnsemble<QString> ensemble;
    bool doublon = false;
    for (qsizetype i = 0; i < Adresses.size(); ++i) {
        if (i == ALigne) continue;
        if (Adresses[i] == adresse) doublon = true;
        ensemble.Add(Adresses[i]);
    }
    if (doublon) {
        MessageInformationAvecTitre(LoadResString(SListeIPAdresseIPDejaDansListe), LoadResString(SListeIPModificationImpossible));
    } else {
        ensemble.Add(adresse);
        try {
            Enregistrer(EnListeTriee(ensemble));
        } catch (const std::exception& e) {
            MessageInformationAvecTitre(TexteException(e), LoadResString(SListeIPModificationImpossible));
        }
    }
    return true;
}

bool TContenuAffAdresseIP::Creer(TListeSelec*, int32_t AEtatCreation)
{
    // the entry and the save run in Editer; answering True has the list refreshed after
    // either outcome
    if (AEtatCreation != 3) return true;
    // Read and cleared together, so that one entry is reported only once.
    const bool saisie = FSaisieCreation;
    FSaisieCreation = false;
    return saisie;
}

// The rows are positions in Adresses as displayed. With three addresses and row 1 selected, rows 0
// and 2 are saved; with all rows selected, an empty list is saved.
bool TContenuAffAdresseIP::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TypeEnsemble<QString> ensemble;
    for (qsizetype i = 0; i < Adresses.size(); ++i)
        if (!ALignes.contains(int32_t(i))) ensemble.Add(Adresses[i]);
    try {
        Enregistrer(EnListeTriee(ensemble));
    } catch (const std::exception&) {
        MessageInformationAvecTitre(LoadResString(SListeIPSuppressionAdresseImpossible), LoadResString(SListeIPSuppressionImpossible));
        return false;
    }
    return true;
}

// Builds the text naming the addresses to remove. Rows outside the list are skipped: 0 and 7 among
// three addresses name only the first, and if no row is valid the deletion is refused.
bool TContenuAffAdresseIP::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    QStringList l;
    for (const int32_t i : ALignes)
        if (i >= 0 && i < Adresses.size()) l.append(Adresses[i]);
    AMessage = l.join(QStringLiteral(", "));
    return !AMessage.isEmpty();
}

QString TContenuAffAdresseIP::GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne)
{
    return ALigne >= 0 && ALigne < Adresses.size() ? Adresses[ALigne] : QString();
}

QString TContenuAffAdresseIP::GetTexteTitre(TListeSelec*, int32_t, int32_t)
{
    return LoadResString(SListeIPAdresseIPTitre);
}
