/*
 * Keeps the list of remotely administered servers in memory and mirrors it in an XML node of the
 * application's settings. The list is read once, at construction; a change to it is saved first
 * and announced to the subscribers afterwards, so they find it already stored. Identifiers are
 * created in memory and are not saved, so they differ from one load to the next. A new address or
 * port is handled as a removal followed by an addition, through the two deferred tasks, which call
 * back into the list.
 */
#include "application/ListeServeursAdministresADistance.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "core/Format.h"
#include "core/containers/VWFactoryGUID.h"
#include "serialisation/xml/XMLUtils.h"

VW_RESOURCESTRING(SServeurAdministreADistanceIntrouvable, "Serveur administre à distance introuvable");
VW_RESOURCESTRING(SServeurADistanceIllisible,
                  "Le serveur n°%d de la liste des serveurs administrés à distance est illisible : %s");
VW_RESOURCESTRING(SNombreIllisible, "« %s » n'est pas un nombre entre %d et %d.");

namespace {

// Element names shared by Lire and Ecrire: changing one makes lists already saved lose that value
// when read.
constexpr char Actif[] = "ACTIVE";
constexpr char Serveurs[] = "SERVEURS";
constexpr char Serveur[] = "SERVEUR";
constexpr char NomDomaine[] = "NOMDOMAINE";
constexpr char PortTcp[] = "PORTTCP";
constexpr char Nom[] = "NOM";
constexpr char Description[] = "DESCRIPTION";
constexpr char Famille[] = "FAMILLEADRESSERETENUE";
constexpr char Adresse[] = "ADRESSERETENUE";

QString Texte(const TNoeudDOM& ANoeud, const char* ANom)
{
    return TXMLUtils::ValeurTexte(ANoeud, QLatin1String(ANom) + QStringLiteral("/text()"), QString());
}

// An absent text is 0; a text that is no number in the range makes the entry unreadable (a port
// kept to 16 bits would reach another server).
int64_t Entier(const TNoeudDOM& ANoeud, const char* ANom, int64_t AMin, int64_t AMax)
{
    const QString t = Texte(ANoeud, ANom);
    if (t.isEmpty()) return 0;
    bool ok = false;
    // A text of blanks passes the empty test above but trims to nothing, so it fails here and is
    // an error, not 0.
    const int64_t v = t.trimmed().toLongLong(&ok);
    // For example, a port of "70000" is refused; cast to 16 bits it would become 4464.
    if (!ok || v < AMin || v > AMax) throw EConvertError(Format(LoadResString(SNombreIllisible), {t, AMin, AMax}));
    return v;
}

TypeServeurAdministreADistance LireServeur(const TNoeudDOM& ANoeud)
{
    TypeServeurAdministreADistance s;
    s.Identifiant = TVWFactoryGUID::CreateGUID();
    s.AdresseServeur = Texte(ANoeud, NomDomaine);
    s.PortServeur = uint16_t(Entier(ANoeud, PortTcp, 0, 65535));
    s.Nom = Texte(ANoeud, Nom);
    s.Description = Texte(ANoeud, Description);
    const int64_t famille = Entier(ANoeud, Famille, INT32_MIN, INT32_MAX);
    // Family 0 stands for no retained address, and the address text is then not read. The range
    // given to Entier is that of a 32-bit integer, so the cast loses nothing.
    if (famille != 0) s.AdresseIPRetenue = ChaineEnAdresseWinsock(int(famille), Texte(ANoeud, Adresse));
    return s;
}

} // namespace

TListeServeursAdministresADistance::TListeServeursAdministresADistance(IPersistanceParametresApplicatif* APersistance,
                                                                       IGestionTraitementDiffere* AGestionTraitementDiffere,
                                                                       const QList<uint16_t>& APortsInterdits)
    : inherited(true), FPersistance(APersistance), FPortsInterdits(APortsInterdits),
      FInvocateur(TInvocateurMultiple::CreerPourType<IAbonneListeServeursAdministresADistance>()),
      FGestionTraitementDiffere(AGestionTraitementDiffere)
{
    Lire();
}

void TListeServeursAdministresADistance::Lire()
{
    TNoeudDOM noeud;
    bool secours = false;
    int32_t version = 0;
    if (!FPersistance->TryGetNoeud(QLatin1String(NomNoeud), noeud, secours, version)) return;
    FModeDistant = Texte(noeud, Actif) == QLatin1String("true");
    const TListeNoeudsDOM noeuds =
        SelectionnerNoeuds(noeud, Format(QStringLiteral("%s/%s"), {QString::fromLatin1(Serveurs), QString::fromLatin1(Serveur)}));
    QStringList illisibles;
    for (int32_t i = 0; i < noeuds.Length(); ++i) {
        // The try is inside the loop so that one unreadable entry does not lose the others. The
        // message counts from 1: a failure on noeuds.Item(1) is reported as server 2.
        try {
            FServeurs.append(LireServeur(noeuds.Item(i)));
        } catch (const Exception& e) {
            illisibles.append(Format(LoadResString(SServeurADistanceIllisible), {int64_t(i + 1), e.Message()}));
        }
    }
    if (illisibles.isEmpty()) return;
    // what the user typed stays in the copy set aside
    if (const RefPtr<IPersistanceParametresApplicatifPartages> fichier =
            Interroger<IPersistanceParametresApplicatifPartages>(FPersistance))
        fichier->MettreDeCoteCopie(illisibles.join(u'\n'));
    // Rewrites the node with the entries that could be read. It has to come after the copy is set
    // aside, because it replaces the saved list.
    Ecrire();
}

void TListeServeursAdministresADistance::Ecrire()
{
    TNoeudDOM noeud = FPersistance->GetOuCreerNoeud(QLatin1String(NomNoeud), 1, true);
    TXMLUtils::AjouterNoeudTexte(noeud, QLatin1String(Actif), FModeDistant ? QStringLiteral("true") : QStringLiteral("false"));
    TNoeudDOM serveurs = TXMLUtils::AjouterNoeudFils(noeud, QLatin1String(Serveurs));
    for (const TypeServeurAdministreADistance& s : FServeurs) {
        TNoeudDOM n = TXMLUtils::AjouterNoeudFils(serveurs, QLatin1String(Serveur));
        TXMLUtils::AjouterNoeudTexte(n, QLatin1String(NomDomaine), s.AdresseServeur);
        TXMLUtils::AjouterNoeudTexte(n, QLatin1String(PortTcp), QString::number(s.PortServeur));
        TXMLUtils::AjouterNoeudTexte(n, QLatin1String(Nom), s.Nom);
        TXMLUtils::AjouterNoeudTexte(n, QLatin1String(Description), s.Description);
        const int famille = SocketAddressFamily(s.AdresseIPRetenue);
        TXMLUtils::AjouterNoeudTexte(n, QLatin1String(Famille), QString::number(famille));
        // Mirrors LireServeur: a server without a retained address is saved with family 0 and an
        // empty text.
        TXMLUtils::AjouterNoeudTexte(n, QLatin1String(Adresse), famille == 0 ? QString() : AdresseWinsockEnChaine(s.AdresseIPRetenue));
    }
    FPersistance->Enregistrer();
}

int32_t TListeServeursAdministresADistance::Indice(const QString& AIdentifiant) const
{
    for (int32_t i = 0; i < FServeurs.size(); ++i)
        if (FServeurs.at(i).Identifiant == AIdentifiant) return i;
    return -1;
}

TypeServeurAdministreADistance TListeServeursAdministresADistance::GetServeur(const QString& AIdentifiant)
{
    const int32_t i = Indice(AIdentifiant);
    // Asking for an unknown identifier is an error here, whereas ModifierServeur and
    // SupprimerServeur let it pass. The result is a copy; changing it does not touch the list.
    if (i < 0) throw Exception(LoadResString(SServeurAdministreADistanceIntrouvable));
    return FServeurs.at(i);
}

QString TListeServeursAdministresADistance::AjouterServeur(const TypeServeurAdministreADistance& AServeur)
{
    TypeServeurAdministreADistance s = AServeur;
    // The caller's identifier is replaced, so adding the same record twice gives two separate
    // entries.
    s.Identifiant = TVWFactoryGUID::CreateGUID();
    FServeurs.append(s);
    Ecrire();
    FInvocateur->Invoquer()->SurAjoutServeurAdministreADistance(s.Identifiant);
    return s.Identifiant;
}

void TListeServeursAdministresADistance::ModifierServeur(const QString& AIdentifiant,
                                                         const TypeServeurAdministreADistance& AServeur)
{
    const int32_t i = Indice(AIdentifiant);
    if (i < 0) return;
    TypeServeurAdministreADistance& s = FServeurs[i];
    if (AServeur.AdresseServeur != s.AdresseServeur || AServeur.PortServeur != s.PortServeur) {
        const RefPtr<ITraitementDiffere> suppression(NewObject<TTraitementDiffereSuppressionServeur>(this, AIdentifiant));
        const RefPtr<ITraitementDiffere> ajout(NewObject<TTraitementDiffereAjoutServeur>(this, AServeur));
        if (FGestionTraitementDiffere) {
            // The removal is queued first, then the addition, which gives the server a new
            // identifier: AIdentifiant no longer finds it once both have run.
            FGestionTraitementDiffere->Ajouter(suppression.Get(), true);
            FGestionTraitementDiffere->Ajouter(ajout.Get(), true);
        } else {
            // without a queue, at once rather than not at all
            suppression->Executer();
            ajout->Executer();
        }
        // s must not be used past this point: when the tasks run at once, the removal has already
        // taken its entry out of FServeurs.
        return;
    }
    // With the address and port unchanged, just the name and description are taken over; a
    // different AdresseIPRetenue in AServeur is ignored.
    s.Nom = AServeur.Nom;
    s.Description = AServeur.Description;
    Ecrire();
    FInvocateur->Invoquer()->SurModificationServeurAdministreADistance(AIdentifiant);
}

void TListeServeursAdministresADistance::SupprimerServeur(const QString& AIdentifiant)
{
    const int32_t i = Indice(AIdentifiant);
    // An unknown identifier removes nothing, but the list is still saved and the subscribers are
    // still told.
    if (i >= 0) FServeurs.removeAt(i);
    Ecrire();
    FInvocateur->Invoquer()->SurSuppressionServeurAdministreADistance(AIdentifiant);
}

void TListeServeursAdministresADistance::SetModeDistant(bool AModeDistant)
{
    // An unchanged mode costs no write. Subscribers are not told of a change of mode.
    if (AModeDistant == FModeDistant) return;
    FModeDistant = AModeDistant;
    Ecrire();
}

TTraitementDiffereSuppressionServeur::TTraitementDiffereSuppressionServeur(IListeServeursAdministresADistance* AListe,
                                                                           const QString& AIdentifiant)
    : FListe(AListe), FIdentifiantServeur(AIdentifiant)
{
}

bool TTraitementDiffereSuppressionServeur::Executer()
{
    // Goes through the list's own method, so saving and notifying happen when the task runs, not
    // when it is queued.
    FListe->SupprimerServeur(FIdentifiantServeur);
    return true;
}

TTraitementDiffereAjoutServeur::TTraitementDiffereAjoutServeur(IListeServeursAdministresADistance* AListe,
                                                               const TypeServeurAdministreADistance& AServeur)
    : FListe(AListe), FServeur(AServeur)
{
}

bool TTraitementDiffereAjoutServeur::Executer()
{
    // The new identifier is created here, when the task runs; the return value is dropped, so
    // subscribers learn it from the notification.
    FListe->AjouterServeur(FServeur);
    return true;
}
