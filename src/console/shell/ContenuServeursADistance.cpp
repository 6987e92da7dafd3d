/*
 * Shows the remotely administered servers in an editable grid, fed from the
 * IListeServeursAdministresADistance obtained from the entity. The table copies each entry into a
 * display row and numbers the identifiers; the content runs the cell editors, writes a creation,
 * edit or deletion to the list first, then brings the rows into line. IdentifiantUnique is the
 * only link from a row back to its entry, so a row holding an outdated one can no longer be edited
 * or deleted properly. That is why a change of host or port ends in a full reread, deferred when
 * the entity offers a queue.
 */
#include "console/shell/ContenuServeursADistance.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/ListeServeursAdministresADistance.h"
#include "console/shell/EntiteAdministrableListeServeursADistance.h"
#include "console/shell/SaisiePortTCP.h"
#include "core/text/Comparaisons.h"
#include "serialisation/Resultat.h"
#include "servers/GestionServeursAdministres.h"

VW_RESOURCESTRING(SColonneNomServeurADistance, "Nom");
VW_RESOURCESTRING(SColonneNomDomaineServeurADistance, "Nom domaine");
VW_RESOURCESTRING(SColonnePortServeurADistance, "Port");
VW_RESOURCESTRING(SColonneDescriptionServeurADistance, "Description");
VW_RESOURCESTRING(SNomDejaUtiliseServeurADistance, "Ce nom est déjà utilisé dans la liste !");
VW_RESOURCESTRING(SCreationServeurADistanceImpossible, "Création impossible !");
VW_RESOURCESTRING(SConfirmationSuppressionAdministrationADistance,
                  "Confirmez-vous la suppression de l'administration à distance de ce serveur ?");

namespace {

// The list's state while it enters a new row cell after cell.
constexpr uint8_t EtatListeSaisieSequence = 4;

// Leading and trailing blanks and control characters.
QString SansBlancsAuxBouts(const QString& ATexte)
{
    // The two bounds stop at each other, so a text made of blanks gives an empty string. A tab, a
    // space, "Hugo" and a space make 7 characters: debut stops at 2, fin at 6, and the 4
    // characters between them remain. The test takes codes up to U+0020, so a no-break space is
    // kept.
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte.at(debut).unicode() <= u' ') ++debut;
    while (fin > debut && ATexte.at(fin - 1).unicode() <= u' ') --fin;
    return ATexte.mid(debut, fin - debut);
}

TypeAffServeurADistance LigneDe(const TypeServeurAdministreADistance& AEntree)
{
    // FValeurTri keeps its default of 0: the entry holds no sort value.
    TypeAffServeurADistance l;
    l.Nom = AEntree.Nom;
    l.NomDomaine = AEntree.AdresseServeur;
    l.Port = AEntree.PortServeur;
    l.Description = AEntree.Description;
    l.IdentifiantUnique = AEntree.Identifiant;
    return l;
}

bool MemeNom(const QString& A, const QString& B)
{
    // r counts only when ComparerChainesSansCasse answers true; otherwise Qt's case-insensitive
    // comparison decides.
    int32_t r = 0;
    return ComparerChainesSansCasse(A, B, r) ? r == 0 : A.compare(B, Qt::CaseInsensitive) == 0;
}

// A name another entry has already: the creation or the edit is cancelled.
void VerifierNomLibre(IListeServeursAdministresADistance* AListe, const QString& ANom, const QString& AIdentifiant)
{
    // The entry's own identifier is skipped, so "Hugo" can be renamed "HUGO". A creation passes an
    // empty identifier, having no entry of its own to skip. Callers run this before they write to
    // the list, so that the exception leaves both the list and the rows as they were.
    for (const TypeServeurAdministreADistance& e : AListe->GetServeurs())
        if (e.Identifiant != AIdentifiant && MemeNom(e.Nom, ANom))
            throw EResultatAnnulation(RefPtr<IResultat>(NewObject<TErreurAnnulation>(LoadResString(SNomDejaUtiliseServeurADistance))).Get());
}

// The rows read again once the list re-created an entry under a new identifier.
class TTraitementDiffereRelectureServeursADistance : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereRelectureServeursADistance, TTraitementDiffere)
public:
    // FEntree is a copy, since the caller's variable is gone by the time the queue runs this.
    TTraitementDiffereRelectureServeursADistance(TContenuServeursADistance* AContenu, TListeSelec* AListe,
                                                 const TypeServeurAdministreADistance& AEntree)
        : FContenu(AContenu), FListe(AListe), FEntree(AEntree)
    {
    }
    // FListe becomes null by itself when the list is destroyed, so it is tested first. FContenu is
    // a plain pointer: it is compared as an address and followed only if the list still shows it.
    bool Executer() override
    {
        // the page went meanwhile: its list took its content with it
        if (FListe && FListe->GetContenu() == FContenu) FContenu->RelireApresRecreation(FListe, FEntree);
        return true;
    }

private:
    TContenuServeursADistance* FContenu;   // alive while FListe shows it
    QPointer<TListeSelec> FListe;
    TypeServeurAdministreADistance FEntree;
};

} // namespace

// ---- The table

TTableAffServeurADistance::TTableAffServeurADistance(TEntiteAdministrableListeServeursADistance* AEntite)
    : FGestionServeursAdministres(ExtensionProcessus<IGestionServeursAdministres>()),
      FEntiteListeServeurs(AEntite),
      FListeServeurs(AEntite ? AEntite->ListeServeurs() : nullptr)
{
}

int32_t TTableAffServeurADistance::ComparerPourTri(const TypeAffServeurADistance& AContenu1,
                                                   const TypeAffServeurADistance& AContenu2)
{
    // Same fallback as in MemeNom, so the sort and the duplicate check agree on which names are
    // equal.
    int32_t r = 0;
    if (!ComparerChainesSansCasse(AContenu1.Nom, AContenu2.Nom, r)) r = AContenu1.Nom.compare(AContenu2.Nom, Qt::CaseInsensitive);
    // Brings the result down to -1, 0 or 1, as a comparison may answer any magnitude: -7 becomes
    // -1.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

QString TTableAffServeurADistance::GetTexteChampStd(uint32_t, const TypeAffServeurADistance& AContenu, int32_t ACol)
{
    // Columns count from 1. The same numbers are used by GetTexteTitre, SaisirArticle and
    // ValiderSaisieCellule, so a column added or moved here must change there too.
    switch (ACol) {
    case 1: return AContenu.Nom;
    case 2: return AContenu.NomDomaine;
    case 3: return QString::number(AContenu.Port);
    case 4: return AContenu.Description;
    default: return {};
    }
}

uint32_t TTableAffServeurADistance::GetNumeroArticleRef(const TypeAffServeurADistance& AContenu)
{
    // 0 stands for "no reference", which is why the numbers given out start at 1.
    if (AContenu.IdentifiantUnique.isEmpty()) return 0;
    auto i = FNumerosRef.constFind(AContenu.IdentifiantUnique);
    if (i != FNumerosRef.constEnd()) return *i;
    FIdentifiantsRef.append(AContenu.IdentifiantUnique);
    // Read after the append, so the number is the index plus one: the first identifier gets 1, the
    // second 2. Nothing is removed from FIdentifiantsRef, so a number is not given again to
    // another server.
    const auto n = uint32_t(FIdentifiantsRef.size());
    FNumerosRef.insert(AContenu.IdentifiantUnique, n);
    return n;
}

void TTableAffServeurADistance::RemplirContenuRef(TypeAffServeurADistance& AContenu, uint32_t ANumeroArticleRef)
{
    // The reverse of GetNumeroArticleRef: number 2 reads index 1. The lower bound also keeps 0
    // from wrapping round in the subtraction; a number never given out yields an empty identifier.
    AContenu.IdentifiantUnique = ANumeroArticleRef >= 1 && ANumeroArticleRef <= uint32_t(FIdentifiantsRef.size())
                                     ? FIdentifiantsRef.at(qsizetype(ANumeroArticleRef) - 1)
                                     : QString();
}

void TTableAffServeurADistance::Configurer()
{
    // Empties the articles but not the reference numbers, which is what lets a choice be found
    // again. Article numbers held from before are no longer valid, so a caller showing the table
    // must refresh its list afterwards.
    Xi()->Vider();
    if (!FListeServeurs) return;
    for (const TypeServeurAdministreADistance& e : FListeServeurs->GetServeurs()) {
        // Back to 0 for each entry: the call below writes the new article's number into n, and
        // keeping it would make the next entry overwrite that row.
        uint32_t n = 0;
        AjouterOuModifierServeurADistance(LigneDe(e), n);
    }
}

void TTableAffServeurADistance::AjouterOuModifierServeurADistance(const TypeAffServeurADistance& AAffServeurADistance,
                                                                  uint32_t& ANumeroArticle)
{
    if (ANumeroArticle == 0) ANumeroArticle = Xi()->CreerArticle(AAffServeurADistance);
    else Xi()->ModifierArticle(ANumeroArticle, AAffServeurADistance);
}

uint32_t TTableAffServeurADistance::NumeroDeServeur(const QString& AIdentifiant)
{
    // Looks through the rows, not the list: an entry added to the list since the last Configurer
    // is not found.
    for (uint32_t n : Xi()->GetNumerosArticles())
        if (Xi()->GetContenu(n).IdentifiantUnique == AIdentifiant) return n;
    return 0;
}

// ---- The content

TContenuServeursADistance::TContenuServeursADistance(TTableAffServeurADistance* ATable,
                                                     TEntiteAdministrableListeServeursADistance* AEntite,
                                                     uint16_t APortParDefaut)
    : inherited(ATable), FEntite(AEntite), FListeServeurs(AEntite ? AEntite->ListeServeurs() : nullptr),
      FPortParDefaut(APortParDefaut)
{
}

QString TContenuServeursADistance::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    switch (AColonne) {
    case 1: return LoadResString(SColonneNomServeurADistance);
    case 2: return LoadResString(SColonneNomDomaineServeurADistance);
    case 3: return LoadResString(SColonnePortServeurADistance);
    case 4: return LoadResString(SColonneDescriptionServeurADistance);
    default: return {};
    }
}

void TContenuServeursADistance::InitialiserNouvelArticle(TypeAffServeurADistance& AContenu)
{
    // The inherited call comes first so that it cannot overwrite the default port.
    inherited::InitialiserNouvelArticle(AContenu);
    AContenu.Port = FPortParDefaut;
}

bool TContenuServeursADistance::SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec, int32_t AColonne, int32_t& ALigne,
                                              TypeAffServeurADistance& AContenu)
{
    // AContenu is changed only when the editor is accepted and its value passes the checks; on a
    // false answer it keeps the previous value.
    if (!AListe || !AListe->ListeChoix) return false;
    TVelloriaListe* grille = AListe->ListeChoix->Liste();
    const int32_t col = AListe->ColonneContenuEnColonneListe(AColonne);
    const int32_t row = AListe->LigneContenuEnLigneListe(ALigne);
    TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
    // While a new row is entered cell after cell, the keys that end an edit differ from those of a
    // single cell edit.
    const TypeFonctionToucheValidation touches =
        grille->EtatSaisie() == EtatListeSaisieSequence ? &ValiderEnCreation : &ValiderParEntree;
    auto texte = [&](QString& AValeur, int32_t ALongueur, bool AObligatoire) {
        QString t = AValeur;
        if (!grille->SaisirDansCellule(col, row, ALongueur, true, AObligatoire, touches, fin, t)) return false;
        t = SansBlancsAuxBouts(t);
        // Tested again after the trimming: a name typed as three blanks is empty only now. The
        // description is not mandatory and may be left empty.
        if (AObligatoire && t.isEmpty()) return false;
        AValeur = t;
        return true;
    };
    switch (AColonne) {
    case 1: return texte(AContenu.Nom, 100, true);
    case 2: return texte(AContenu.NomDomaine, 255, true);
    case 3: {
        uint16_t port = AContenu.Port;
        // Read at each edit, so the editor gets the list's current forbidden ports; without a
        // list, none are passed.
        const QList<uint16_t> interdits = FListeServeurs ? FListeServeurs->GetPortsInterdits() : QList<uint16_t>();
        if (!SaisirPortTCPDansListe(port, grille, col, row, fin, true, true, false, true,
                                    std::vector<uint16_t>(interdits.begin(), interdits.end())) ||
            port == 0)
            return false;
        AContenu.Port = port;
        return true;
    }
    case 4: return texte(AContenu.Description, 255, false);
    default: return false;
    }
}

void TContenuServeursADistance::CreerArticle(const TypeAffServeurADistance& AContenu, uint32_t& ANumero)
{
    // Stays 0 when there is no list or the name is taken; further down, this 0 is also what makes
    // the table create an article instead of replacing one.
    ANumero = 0;
    if (!FListeServeurs) return;
    VerifierNomLibre(FListeServeurs.Get(), AContenu.Nom, QString());
    TypeServeurAdministreADistance e;
    e.AdresseServeur = AContenu.NomDomaine;
    e.PortServeur = AContenu.Port;
    e.Nom = AContenu.Nom;
    e.Description = AContenu.Description;
    TypeAffServeurADistance ligne = AContenu;
    // The identifier exists only once the list has taken the entry, hence the row is completed
    // after AjouterServeur. Without it, later edits and the deletion could not name the entry.
    ligne.IdentifiantUnique = FListeServeurs->AjouterServeur(e);
    Table()->AjouterOuModifierServeurADistance(ligne, ANumero);
}

void TContenuServeursADistance::ValiderSaisieCellule(uint32_t ANumero, const TypeAffServeurADistance& AContenu, int32_t AColonne)
{
    if (!FListeServeurs) return;
    // Starts from the whole entry in the list and replaces the edited field alone, so the other
    // fields come from the list and not from the row.
    TypeServeurAdministreADistance e = FListeServeurs->GetServeur(AContenu.IdentifiantUnique);
    switch (AColonne) {
    case 1:
        VerifierNomLibre(FListeServeurs.Get(), AContenu.Nom, AContenu.IdentifiantUnique);
        e.Nom = AContenu.Nom;
        break;
    case 2: e.AdresseServeur = AContenu.NomDomaine; break;
    case 3: e.PortServeur = AContenu.Port; break;
    case 4: e.Description = AContenu.Description; break;
    default: return;
    }
    // Taken before ModifierServeur, to keep the old host and port for the comparison below. Going
    // from port 8291 to 8300 leads to a reread; a new name or description does not.
    const TypeServeurAdministreADistance avant = FListeServeurs->GetServeur(AContenu.IdentifiantUnique);
    FListeServeurs->ModifierServeur(AContenu.IdentifiantUnique, e);
    uint32_t numero = ANumero;
    Table()->AjouterOuModifierServeurADistance(AContenu, numero);
    // a new host or port: the entry comes back under another identifier once the queue ran
    if (e.AdresseServeur != avant.AdresseServeur || e.PortServeur != avant.PortServeur) {
        // The reread is queued after ModifierServeur has been called; without a queue it is done
        // at once. Only the first attached list is refreshed and has its choice moved.
        IGestionTraitementDiffere* file = FEntite ? FEntite->GetGestionTraitementDiffere() : nullptr;
        TListeSelec* liste = ListesAttachees().isEmpty() ? nullptr : ListesAttachees().first();
        if (file && liste)
            file->Ajouter(RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereRelectureServeursADistance>(this, liste, e)).Get(),
                          true);
        else if (liste)
            RelireApresRecreation(liste, e);
    }
}

void TContenuServeursADistance::RelireApresRecreation(TListeSelec* AListe, const TypeServeurAdministreADistance& AEntree)
{
    // The order matters: new articles first, then the list refreshed on them, then the choice,
    // which needs the new article numbers.
    Table()->Configurer();
    AListe->Actualiser(true);
    // the last entry of that host and port is the one just re-created
    QString identifiant;
    // The name is compared as well, which tells apart two entries sharing a host and port. The
    // loop runs to the end so that the last match wins.
    for (const TypeServeurAdministreADistance& e : FListeServeurs->GetServeurs())
        if (e.AdresseServeur == AEntree.AdresseServeur && e.PortServeur == AEntree.PortServeur && e.Nom == AEntree.Nom)
            identifiant = e.Identifiant;
    // No matching entry, or no row for it, leaves the choice alone.
    if (const uint32_t n = identifiant.isEmpty() ? 0 : Table()->NumeroDeServeur(identifiant)) ChoisirNumeros(AListe, {n});
}

bool TContenuServeursADistance::TraiterException(int32_t, const std::exception& AException)
{
    // Takes the cancellation type thrown by VerifierNomLibre; for another exception it answers
    // false and shows nothing.
    if (!dynamic_cast<const EResultatAnnulation*>(&AException)) return false;
    MessageInformationAvecTitre(LoadResString(SNomDejaUtiliseServeurADistance), LoadResString(SCreationServeurADistanceImpossible));
    return true;
}

bool TContenuServeursADistance::LirePremiereLigne(const TypeLignesSelec& ALignes, TypeAffServeurADistance& AContenu)
{
    uint32_t numero = 0;
    // The tests depend on their order: first() needs a line to exist, and LireArticle needs the
    // number that LigneEnNumero has just written.
    return !ALignes.isEmpty() && LigneEnNumero(ALignes.first(), numero) && GetXiAff()->LireArticle(numero, AContenu);
}

bool TContenuServeursADistance::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    // One server at a time, which suits Supprimer, as it reads only the first line.
    if (ALignes.size() != 1) return false;
    TypeAffServeurADistance l;
    if (LirePremiereLigne(ALignes, l)) AMessage = l.Nom;
    // The message is the server's name; a line that cannot be read, or whose name is empty,
    // refuses the deletion.
    return !AMessage.isEmpty();
}

bool TContenuServeursADistance::Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    TypeAffServeurADistance l;
    // The row is read before the question is asked, so no confirmation appears when there is
    // nothing to delete.
    if (!FListeServeurs || !LirePremiereLigne(ALignes, l)) return false;
    if (MessageConfirmation(LoadResString(SConfirmationSuppressionAdministrationADistance), QString()) != mrYes) return false;
    FListeServeurs->SupprimerServeur(l.IdentifiantUnique);
    // The rows are rebuilt from the list instead of removing one article, so they show what the
    // list holds after the call.
    Table()->Configurer();
    if (AListe) AListe->Actualiser(true);
    return false;
}

void TContenuServeursADistance::Administrer(TListeSelec* AListe, IInvocateurMultiple<TEvenementDemandeActionEntite>* AInvocateur)
{
    if (!AListe || !AInvocateur) return;
    TypeAffServeurADistance l;
    // With several lines selected, the first one decides; with none, nothing is invoked.
    if (!LirePremiereLigne(AListe->GetLignesSelectionnees(), l)) return;
    // The request carries the identifier, not the article number, which a reload of the rows would
    // change.
    AInvocateur->Invoquer()(TypeDemandeActionEntite::DAE_BasculerVers, l.IdentifiantUnique);
}
