/*
 * Ties a base's tables to their persistence: it builds the named items that the data version calls
 * for, finds them by name or by raw UTF-8 bytes, and points the tables at the interlocutor in
 * force. SetVersionBase drives the registry: when one of the first three version numbers changes,
 * the items are freed or set aside and built again, and CreerNetXi revives a set-aside item whose
 * request is identical. The customisation supplies the file, journal helper and notifier in
 * AfterConstruction. A copy shares the tables but keeps no customisation, and leaves the tables'
 * connection to the base it copies. The states in FEtats, one bit each, alter how reading and
 * writing behave.
 */
#include "database/base/NetBase.h"
#include "core/Exception.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "core/containers/VWFactoryGUID.h"
#include "database/base/ExceptionsNet.h"
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstring>

VW_RESOURCESTRING(SVersionSuperieure, "La base que vous souhaitez ouvrir a été enregistrée avec une version supérieure");
VW_RESOURCESTRING(SRetrogradationVOR, "Impossible de rétrograder une base VOR en base Client");
VW_RESOURCESTRING(SErreurEcritureFlush, "Erreur écriture fichier : Flush");
VW_RESOURCESTRING(SPatchsCorrectifs, "PATCHS CORRECTIFS");

QString MessageVersionSuperieure()
{
    return LoadResString(SVersionSuperieure);
}

namespace {

// Only the first three numbers of a version count when versions of a program are compared.
TypeVersion TroisNumeros(const TypeVersion& AVersion)
{
    return TypeVersion(AVersion, 3);
}

// An empty name stands for no file and is returned as it is. Any other name is made absolute, so a
// later change of current directory does not alter it.
QString CheminComplet(const QString& ANom)
{
    return ANom.isEmpty() ? ANom : QFileInfo(ANom).absoluteFilePath();
}

// Taken from one counter for all bases: no two registries, even at the same address, share one.
uint64_t NouvelleGenerationNetDonnees()
{
    static std::atomic<uint64_t> compteur{0};
    // The first value given is 1, so 0 is never a live generation. Relaxed ordering is enough
    // because only the uniqueness of the number matters.
    return compteur.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// --- TFiltreCiblesCommandesModification ---

void TFiltreCiblesCommandesModification::SurSuppressionIdentifiantImage(const TGUID& AIdentifiant)
{
    if (FBase) FBase->SupprimerIdentifiantImage(AIdentifiant);
}

// It can only withdraw an authorisation, never grant one. Without bit 0x40000 the decision stands:
// 0x20000 passes through untouched, while 0x40001 makes the target subject to the list of image
// identifiers. Once the base is forgotten, such targets are refused.
void TFiltreCiblesCommandesModification::SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID& AIdCible,
                                                              int32_t AAutorisations, bool& AAutoriserEnvoi)
{
    if (AAutoriserEnvoi && (uint32_t(AAutorisations) & 0x40000u) != 0)
        AAutoriserEnvoi = FBase && FBase->ContientIdentifiantImage(AIdCible);
}

// --- TContexteSerialisationNetBase ---

TContexteSerialisationNetBase::TContexteSerialisationNetBase(IInterface* AMemorisationJeton, TNetBase* ABase)
    : TContexteSerialisation(nullptr), FBase(ABase)
{
    if (AMemorisationJeton) SetInterfaceParNom(QStringLiteral("MemorisationJetonLogin"), AMemorisationJeton);
    SetObjet(QStringLiteral("NetBase"), ABase);
    if (ABase) SetObjet(QStringLiteral("BaseXi"), ABase->BaseXi());
}

// The context is reference-counted and may outlive the base, so both the pointer and the two named
// objects are cleared. Otherwise a later lookup would return a destroyed base.
void TContexteSerialisationNetBase::OublierBase()
{
    FBase = nullptr;
    SetObjet(QStringLiteral("NetBase"), nullptr);
    SetObjet(QStringLiteral("BaseXi"), nullptr);
}

// The base's items are tried before the named objects, so an item hides an object of the same
// name. After OublierBase only the named objects remain.
bool TContexteSerialisationNetBase::TryGetObjet(const QString& ANom, TObject*& AObjet)
{
    if (FBase) {
        if (TCustomNetDonnee* d = FBase->GetNetDonnee(ANom)) {
            AObjet = d;
            return true;
        }
    }
    return TContexteSerialisation::TryGetObjet(ANom, AObjet);
}

// Null does not always mean that the item is unknown: it is also the answer once the base is
// forgotten or when the base has a name translator. The decoded name then has to go through
// TryGetObjet.
TCustomNetDonnee* TContexteSerialisationNetBase::NetDonneeParOctets(QByteArrayView AOctets, TMemoNetDonnee& AMemo) const
{
    return FBase ? FBase->GetNetDonneeParOctets(AOctets, AMemo) : nullptr;
}

// --- TNetBase ---

TNetBase::TNetBase(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APersonnalisation,
                   IInformationApplication* AInformationApplication)
    : inherited(false),
      FGestionnaireEvenements(std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiPoursuivre)),
      FInformationApplication(AInformationApplication), FOptions(AOptions), FValeurGenre(AValeurGenre),
      FGenerationNetDonnees(NouvelleGenerationNetDonnees())
{
    // The null FPersonnalisation of a copy is tested throughout the class. It keeps the copy's
    // destructor, for one, from asking the instantiator to reset anything.
    if ((AOptions & OptionCopie) == 0) FPersonnalisation = APersonnalisation;
    // a copy keeps no customisation but still reads and writes with its formatters
    if (APersonnalisation) FListeFormatters = APersonnalisation->GetListeFormatters();
    if (ABaseXi) FChiffreurBase = Interroger<IChiffreurBase>(ABaseXi->GetFournisseurChiffreurs());
    SetBaseXi(ABaseXi);
    // This one filter serves for the base's whole life. SetInterlocuteur moves its subscription
    // from one interlocutor to the next.
    FFiltre = NewObject<TFiltreCiblesCommandesModification>(this);
}

void TNetBase::AfterConstruction()
{
    inherited::AfterConstruction();
    if (!FPersonnalisation) {
        // a copy writes itself (save-as) through a plain file of its own
        if ((FOptions & OptionCopie) != 0 && FListeFormatters)
            FFichier = CreerFichierCopie();
        return;
    }
    // Created before the journal, because GetContexteSerialisation asks this helper first. In the
    // other order the journal would be built on the fallback context.
    FAuxiliaireJournal = FPersonnalisation->CreerAuxiliaireJournal(this);
    FFichier = FPersonnalisation->CreerFichier(this);
    if (FFichier) {
        FFichier->SetNomFichier(FNomFichier, false);
        FFichier->SetObservateurEcriture(FPersonnalisation->CreerObservateurEcriture().Get());
    }
    // Without formatters there is no journal, which is why the update locks test FJournal before
    // using it.
    if (FListeFormatters)
        FJournal.reset(NewObject<TLectureEcritureCommandesModifications>(GetContexteSerialisation().Get(), FBaseXi));
    FNotificateur = FPersonnalisation->CreerNotificateur(FGestionnaireEvenements.get(), this,
                                                        static_cast<IControleBase*>(this), 0);
}

bool TNetBase::BeforeDestruction()
{
    FNotificateur = nullptr;
    return inherited::BeforeDestruction();
}

// Takes the base apart in a strict order: first the customisation's reset, while items and
// interlocutors still exist, then the items, then the destruction event, then the connections and
// lastly the file and the event manager. An exception must not leave a destructor, so the first
// part reports it and the second part still runs.
TNetBase::~TNetBase()
{
    try {
        if (FPersonnalisation) FPersonnalisation->Reinitialiser(this);
        FNotificateur = nullptr;
        FSourceCopie = nullptr;
        FConvertisseurs.reset();
        FControleursPostLecture.clear();
        FControleursPreEcriture.clear();
        FJournal.reset();
        ViderNetDonnees();
        // The items must go before the file is freed further down, since each is taken off the
        // file's list as it dies.
        LibererNetDonneesCreees();
        FNetDonneesDeCote.clear();
        FVerificateur.reset();
    } catch (const std::exception& E) {
        SignalerErreurInterne(QString::fromUtf8(E.what()));
    }
    // Listeners are called when the items are already gone but the event manager still exists. The
    // separate try keeps a failing listener from stopping the detachment below.
    try {
        EnvoyerEvenement(TypeEvenementNetBase::evt_DestructionBase);
    } catch (...) {
    }
    // Done while FBaseXi is still set, so that the tables lose their interlocutor and the filter
    // its subscription.
    SetInterlocuteur(nullptr);
    SetConnexionAlternative(nullptr);
    SetBaseXi(nullptr);
    if (FFiltre) FFiltre->OublierBase();
    // Others may still hold these counted contexts, so the helper's context and the fallback one
    // are both told to forget the base.
    for (const RefPtr<IInterface>& c : {FAuxiliaireJournal, RefPtr<IInterface>(FContexte)})
        if (auto* contexte = dynamic_cast<TContexteSerialisationNetBase*>(Interroger<IContexteSerialisation>(c).Get()))
            contexte->OublierBase();
    // The member is emptied before the file is destroyed, so anything called back meanwhile sees
    // no file.
    if (FFichier) FreeObject(std::exchange(FFichier, nullptr));
    FGestionnaireEvenements.reset();
}

void TNetBase::SetControleurBase(IInterface* AControleur)
{
    // Only the presence of a controller is recorded here. No reference to it is kept.
    FAvecControleur = AControleur != nullptr;
}

// Given the same tables again, it keeps the set-aside items and merely reapplies the connection.
void TNetBase::SetBaseXi(TBaseXi* ABaseXi)
{
    if (FBaseXi && FBaseXi != ABaseXi && (FOptions & OptionCopie) == 0)
        TSetupBaseXi::SetInterlocuteur(FBaseXi, nullptr, nullptr);   // the old base no longer follows this one
    if (FBaseXi != ABaseXi) FNetDonneesDeCote.clear();   // their tables were the other base's
    FBaseXi = ABaseXi;
    MettreAJourConnexion();
}

// The alternative wins only when it is set and the usage counter is 0. With an alternative and a
// counter of 1 the tables use the base's own interlocutor, and they return to the alternative when
// the counter is back to 0. A copy never touches the shared tables.
void TNetBase::MettreAJourConnexion()
{
    if ((FOptions & OptionCopie) != 0 || !FBaseXi) return;
    IInterlocuteur* i = (!FConnexionAlternative || FCompteurUtilisationInterlocuteur != 0) ? FInterlocuteur.Get()
                                                                                           : FConnexionAlternative.Get();
    TSetupBaseXi::SetInterlocuteur(FBaseXi, i, i ? i->GetGestionnaireInvocateursMultiplesCS() : nullptr);
}

void TNetBase::SetInterlocuteur(IInterlocuteur* AInterlocuteur)
{
    // Besides saving work, this return prevents the filter from being subscribed twice to one
    // interlocutor.
    if (FInterlocuteur.Get() == AInterlocuteur) return;
    // Unsubscribed before the assignment, which may release the last reference to the old
    // interlocutor.
    if (FInterlocuteur && FFiltre)
        if (const auto abonnes = FInterlocuteur->GetAbonnes()) abonnes->Desabonner(FFiltre.Get());
    FInterlocuteur = AInterlocuteur;
    if (FInterlocuteur && FFiltre)
        if (const auto abonnes = FInterlocuteur->GetAbonnes()) abonnes->Abonner(FFiltre.Get(), false);
    MettreAJourConnexion();
}

// The filter is not subscribed here: it follows the base's own interlocutor only.
void TNetBase::SetConnexionAlternative(IInterlocuteur* AConnexion)
{
    FConnexionAlternative = AConnexion;
    MettreAJourConnexion();
}

void TNetBase::SetCompteurUtilisationInterlocuteur(int32_t AValeur)
{
    FCompteurUtilisationInterlocuteur = AValeur;
    MettreAJourConnexion();
}

// --- registry ---

TypeInfosArticle TNetBase::InfosArticle(bool APersistanceChiffree, TypeSensibiliteDonnees ASensibilite) const
{
    TypeInfosArticle infos;
    infos.ChiffreurBase = FChiffreurBase;
    infos.PersistanceChiffree = APersistanceChiffree;
    infos.SensibiliteDonnees = ASensibilite;
    return infos;
}

// Returns null, with nothing registered, when no class is given or the base is older than the
// item. An item introduced in 5.2 is absent from a base at 5.1 and present from 5.2 on.
TNetXi* TNetBase::CreerNetXi(TClasseNetXi AClasse, TClass AClasseTable, const QString& ANom,
                             const QList<uint32_t>& AVersionDonnee, int32_t ATailleMoyenne, bool ACacheServeurOptimise,
                             bool APersistanceChiffree, TypeSensibiliteDonnees ASensibilite)
{
    TXiClientServeur_* table = FBaseXi && AClasseTable ? FBaseXi->GetTableParClasse(AClasseTable) : nullptr;
    if (AClasse && !(FVersionBase < TypeVersion(AVersionDonnee))) {
        TypeParametresNetXi p;
        p.NetBase = this;
        p.BaseXi = FBaseXi;
        p.Table = table;
        p.Nom = ANom;
        p.Notificateur = Interroger<INotificateurModificationsNetBase>(FNotificateur).Get();
        p.Version = AVersionDonnee;
        p.TailleMoyenne = ATailleMoyenne;
        p.CacheServeurOptimise = ACacheServeurOptimise;
        p.Infos = InfosArticle(APersistanceChiffree, ASensibilite);
        // Holds everything the item is built from, down to the table, the notifier and the cipher.
        // Reuse requires all of it to be equal, so an item bound to another table is not revived.
        TDemandeNetXi demande{AClasse,         table,        ANom,
                              AVersionDonnee,  ATailleMoyenne, ACacheServeurOptimise,
                              APersistanceChiffree, ASensibilite, p.Notificateur,
                              FChiffreurBase.Get()};
        TPossede<TNetXi> gardee;
        const auto deCote = std::find_if(FNetDonneesDeCote.begin(), FNetDonneesDeCote.end(),
                                         [&](const TNetXiCree& c) { return c.Demande == demande; });
        if (deCote != FNetDonneesDeCote.end()) {
            // Ownership is moved out before the entry is erased, otherwise the erasure would
            // destroy the item. Reprendre then undoes MettreDeCote.
            gardee = std::move(deCote->Donnee);
            FNetDonneesDeCote.erase(deCote);
            gardee->Reprendre();
        }
        if (!gardee) gardee = TPossede<TNetXi>(AClasse(p));
        TNetXi* const donnee = gardee.get();
        // This list owns the item, while the name indexes and FTables hold plain pointers. The raw
        // pointer was taken beforehand because the move empties the owner.
        FNetDonneesCreees.push_back({std::move(demande), std::move(gardee)});
        donnee->SetConvertisseurs(FConvertisseurs.get());
        AjouterNetDonnee(donnee);
        return donnee;
    }
    // an item this version of the data does not have yet: its table still numbers its articles
    // (a copy base leaves the tables to the base it copies)
    if (table && (FOptions & OptionCopie) == 0)
        table->SetDelegueModifications(
            RefPtr<TPersistanceBidonPourIdentsAuto>(NewObject<TPersistanceBidonPourIdentsAuto>(table)).Get());
    return nullptr;
}

void TNetBase::AjouterNetDonnee(TCustomNetDonnee* ADonnee)
{
    // A new generation makes every remembered lookup stale, so a memo cannot return an item that
    // this insertion replaces.
    FGenerationNetDonnees = NouvelleGenerationNetDonnees();
    FNetDonneesParNom.insert(ADonnee->Nom(), ADonnee);
    // only bytes that decode back to the name stand for it (the same name, the same verdict)
    const QByteArray octets = ADonnee->Nom().toUtf8();
    // A name with an unpaired surrogate, for example, does not survive the round trip and stays
    // reachable by its decoded name only.
    if (!octets.isEmpty() && QString::fromUtf8(octets) == ADonnee->Nom()) FNetDonneesParOctets.insert(octets, ADonnee);
    if (auto* xi = dynamic_cast<TNetXi*>(ADonnee)) FTables.push_back(xi);
    if (FFichier) FFichier->AjouterNetDonnee(ADonnee);
}

TCustomNetDonnee* TNetBase::GetNetDonnee(const QString& ANom)
{
    // The translation applies to lookups only: items are registered under their own names. An
    // unknown name gives null.
    const QString nom = FTranslateur ? FTranslateur->TranslaterNomNetDonnee(ANom) : ANom;
    return FNetDonneesParNom.value(nom);
}

TCustomNetDonnee* TNetBase::GetNetDonneeParOctets(QByteArrayView AOctets) const
{
    // a translated name is known only once decoded
    if (FTranslateur) return nullptr;
    // The key borrows the caller's bytes without copying them, which is enough for a lookup that
    // keeps nothing.
    return FNetDonneesParOctets.value(QByteArray::fromRawData(AOctets.data(), AOctets.size()));
}

TCustomNetDonnee* TNetBase::GetNetDonneeParOctets(QByteArrayView AOctets, TMemoNetDonnee& AMemo) const
{
    if (FTranslateur) return nullptr;
    // a flow names the same few items command after command
    if (AMemo.Base == this && AMemo.Generation == FGenerationNetDonnees && AMemo.Octets.size() == AOctets.size()
        && std::memcmp(AMemo.Octets.constData(), AOctets.data(), size_t(AOctets.size())) == 0)
        return AMemo.Donnee;
    const auto it = FNetDonneesParOctets.constFind(QByteArray::fromRawData(AOctets.data(), AOctets.size()));
    if (it == FNetDonneesParOctets.cend()) return nullptr;
    // The memo takes the index's own key, which owns its bytes. Keeping the borrowed key would
    // leave it pointing into the caller's buffer. A miss returns earlier and leaves the previous
    // memo in place.
    AMemo = {this, FGenerationNetDonnees, it.key(), it.value()};
    return it.value();
}

// Forgets the items without freeing them, since FNetDonneesCreees still owns them. Call it before
// they are freed or set aside: the new generation and the emptied indexes ensure that no lookup
// reaches them afterwards.
void TNetBase::ViderNetDonnees()
{
    FGenerationNetDonnees = NouvelleGenerationNetDonnees();
    FTables.clear();
    FNetDonneesParNom.clear();
    FNetDonneesParOctets.clear();
}

void TNetBase::LibererNetDonneesCreees()
{
    // the file's watch takes each item off its list as it goes
    while (!FNetDonneesCreees.empty()) FNetDonneesCreees.pop_back();
}

// Unlike freeing, this leaves the item alive, so it has to be taken off the file's list
// explicitly. An older entry with the same request is replaced, which leaves CreerNetXi at most
// one candidate.
void TNetBase::MettreDeCoteNetDonneesCreees()
{
    while (!FNetDonneesCreees.empty()) {
        TNetXiCree c = std::move(FNetDonneesCreees.back());
        FNetDonneesCreees.pop_back();
        if (FFichier) FFichier->RetirerNetDonnee(c.Donnee.get());
        c.Donnee->MettreDeCote();
        std::erase_if(FNetDonneesDeCote, [&](const TNetXiCree& d) { return d.Demande == c.Demande; });
        FNetDonneesDeCote.push_back(std::move(c));
    }
}

void TNetBase::SetGarderNetDonneesDeCote(bool AValeur)
{
    FGarderNetDonneesDeCote = AValeur;
    if (!AValeur) FNetDonneesDeCote.clear();
}

// --- states and events ---

void TNetBase::EntrerEtat(int32_t AEtat)
{
    // States run from 0 to 31, one per bit: state 5 is the mask 32. Entering a state already held
    // is ignored, so the tables are not told twice.
    if (AEtat < 0 || AEtat > 31 || (FEtats & (1u << AEtat)) != 0) return;
    // Loops over a copy, so a table may change FTables as it reacts. The bit is set only
    // afterwards, and SortirEtat clears it before notifying, so in both directions the tables are
    // called with the bit off.
    for (TNetXi* t : std::vector<TNetXi*>(FTables)) t->EntreeEtat(AEtat);
    FEtats |= 1u << AEtat;
    if (AEtat == EtatsNetBase::EnvoiPartiel && FFichier) FFichier->SetEnvoiPartiel(true);
}

void TNetBase::SortirEtat(int32_t AEtat)
{
    if (AEtat < 0 || AEtat > 31 || (FEtats & (1u << AEtat)) == 0) return;
    FEtats &= ~(1u << AEtat);
    if (AEtat == EtatsNetBase::EnvoiPartiel && FFichier) FFichier->SetEnvoiPartiel(false);
    for (TNetXi* t : std::vector<TNetXi*>(FTables)) t->SortieEtat(AEtat);
}

// The first reading of a correction always counts. Otherwise it takes a partial flow: LectureFlux
// alone gives true, and adding LectureFluxComplet, ArticlesInitiauxProduit or RelectureCorrection
// gives false.
bool TNetBase::GetModeArticlesInitiaux()
{
    auto etat = [&](int32_t n) { return (FEtats & (1u << n)) != 0; };
    if (etat(EtatsNetBase::PremiereLectureCorrection)) return true;
    return etat(EtatsNetBase::LectureFlux) && !etat(EtatsNetBase::LectureFluxComplet)
           && !etat(EtatsNetBase::ArticlesInitiauxProduit) && !etat(EtatsNetBase::RelectureCorrection);
}

RefPtr<IInvocateurMultiple<TEvenementNetBase>> TNetBase::GetEvenements()
{
    // Null once the destructor has released the manager, in which case EnvoyerEvenement does
    // nothing.
    return FGestionnaireEvenements ? FGestionnaireEvenements->GetInvocateur<TEvenementNetBase>() : nullptr;
}

void TNetBase::EnvoyerEvenement(TypeEvenementNetBase AEvenement)
{
    if (const auto i = GetEvenements()) i->Invoquer()(this, AEvenement);
}

bool TNetBase::EstGenreActif()
{
    return FValeurGenre != 0 && (FEtats & (1u << EtatsNetBase::GenreInactif)) == 0;
}

// --- versions ---

TypeVersion TNetBase::GetVersionEcriture()
{
    return FInformationApplication ? FInformationApplication->GetVersion() : TypeVersion();
}

// A change limited to the fourth number is merely recorded. Any wider change, or a move to or from
// an empty version, drops the items and builds those of the new version. ADepuisFichier also
// records the version as that of the writer and of the stored data.
void TNetBase::SetVersionBase(const TypeVersion& AVersion, bool ADepuisFichier)
{
    const bool fluxPartiel = (FEtats & (1u << EtatsNetBase::LectureFlux)) != 0
                             && (FEtats & (1u << EtatsNetBase::LectureFluxComplet)) == 0;
    // Done ahead of the rebuilding because CreerNetXi hands this pointer to each item it makes. A
    // partial flow keeps the converters already in use.
    if (ADepuisFichier && !fluxPartiel && !AVersion.EstVide() && AVersion != FVersionBase)
        FConvertisseurs = std::make_unique<TDictionnaireConvertisseurs>();
    auto prendre = [&] {
        FVersionBase = AVersion;
        if (ADepuisFichier) {
            FVersionEcrivain = AVersion;
            FVersionEnregistree = AVersion;
        }
    };
    if (TroisNumeros(FVersionBase) == TroisNumeros(AVersion) && FVersionBase.EstVide() == AVersion.EstVide()) {
        prendre();
        return;
    }
    // Compared before FVersionBase is overwritten. From 5.2.1 to 5.3.0 the base is older than 5.3
    // and gets a new identifier, whereas from 5.2.1 to 5.2.4 it is not older than 5.2 and keeps
    // its own, as it does on a downgrade.
    if (!FVersionBase.EstVide() && FVersionBase < TypeVersion(AVersion, 2) && (FOptions & OptionGarderIdentifiantSurVersion) == 0)
        NouvelIdentifiantBase();
    prendre();
    ViderNetDonnees();
    if (FGarderNetDonneesDeCote) MettreDeCoteNetDonneesCreees();
    else LibererNetDonneesCreees();
    if (!FVersionBase.EstVide()) {
        CreerNetDonnees();
    } else {
        // An empty version leaves the base without items, and the two recorded versions are
        // cleared even when the call does not come from a file.
        FVersionEcrivain = TypeVersion();
        FVersionEnregistree = TypeVersion();
    }
}

void TNetBase::LibererConvertisseurs()
{
    // The tables hold a plain pointer to the dictionary, so it is withdrawn from them before the
    // dictionary is destroyed.
    for (TNetXi* t : FTables) t->SetConvertisseurs(nullptr);
    FConvertisseurs.reset();
}

int32_t TNetBase::VerifierVersionFichier(IListeNetFormatterClass*, int32_t AStatut, const TypeVersion& AVersionEcrivain,
                                         RefPtr<IErreur>& AErreur)
{
    if (AStatut == 1 && TroisNumeros(GetVersionEcriture()) < TroisNumeros(AVersionEcrivain)) {
        AErreur = RefPtr<IErreur>(NewObject<TErreur>(LoadResString(SVersionSuperieure)));
        return -1;
    }
    return 0;
}

// --- identity and names ---

bool TNetBase::SetNomFichier(const QString& ANom, bool ASansFichier)
{
    const QString nom = CheminComplet(ANom);
    const QString ancien = FNomFichier;
    bool ok = true;
    if (ASansFichier || !FFichier) {
        FNomFichier = nom;
    } else {
        const QString ancienFichier = FFichier->GetNomFichier();
        try {
            FFichier->SetNomFichier(nom, true);
            // Read back from the file, so that the base shows the name the file really holds.
            FNomFichier = FFichier->GetNomFichier();
        } catch (const Exception&) {
            // After a failure the file gets its former name back and FNomFichier has not moved, so
            // no event is sent and the caller just receives false.
            FFichier->SetNomFichier(ancienFichier, false);
            ok = false;
        }
    }
    if (FNomFichier != ancien) EnvoyerEvenement(TypeEvenementNetBase::evt_NomBaseChange);
    return ok;
}

void TNetBase::SetIdentifiantBase(const QString& AIdentifiant)
{
    FIdentifiantBase = AIdentifiant;
    if (FBaseXi) TSetupBaseXi::SetNomBase(FBaseXi, AIdentifiant);
}

// Unlike SetIdentifiantBase, which changes the name silently, this also tells the listeners.
void TNetBase::NouvelIdentifiantBase()
{
    SetIdentifiantBase(TVWFactoryGUID::CreateGUID());
    EnvoyerEvenement(TypeEvenementNetBase::evt_ChangementIdentifiantBase);
}

QString TNetBase::GetIdentifiantBasePourEcriture()
{
    // The state hides the identifier from what is written. The one in memory is kept.
    return (FEtats & (1u << EtatsNetBase::IdentifiantVide)) != 0 ? QString() : FIdentifiantBase;
}

// --- guards and journal ---

bool TNetBase::Entrer()
{
    // The guard is not reentrant: false means someone is already inside. A caller that gets false
    // must not call Sortir, which would release the other one's hold.
    if (FDedans) return false;
    FDedans = true;
    return true;
}

void TNetBase::Sortir()
{
    // Released before the flush, so a write error does not leave the base marked as occupied.
    FDedans = false;
    if (!FFichier || !FFichier->GetEcrituresNonVidees()) return;
    try {
        FFichier->Vider();
    } catch (const EExceptionEcritureFichierPhysique&) {
        // After a failed physical write the file is closed and the error becomes one that asks for
        // the server to stop. Other exceptions pass through unchanged.
        FFichier->Fermer();
        throw EExceptionArretServeurNecessaire(LoadResString(SErreurEcritureFlush));
    }
}


void TNetBase::VerrouillerMiseAJour()
{
    if (FJournal) FJournal->VerrouillerMAJ();
    // Told once the journal is locked. The instantiator uses this call to give the matching
    // interlocutor the base's context, and raises if it finds none.
    if (FPersonnalisation) FPersonnalisation->SurVerrouillageMiseAJour(this);
}

void TNetBase::DeverrouillerMiseAJour()
{
    if (FJournal) FJournal->DeverrouillerMAJ(FBaseXi ? FBaseXi->GestionnaireInvocateurs() : nullptr);
}

void TNetBase::RefuserRetrogradationVOR()
{
    // Either of the two lowest bits is enough to pass: 1, 2 and 3 are accepted, while 0 and 4
    // raise.
    if ((FIndicateursVOR & 3u) == 0) throw Exception(LoadResString(SRetrogradationVOR));
}

void TNetBase::ControlerPostLecture()
{
    // The copied list also holds its own references, so a controller may remove itself, or others,
    // while the loop runs.
    for (const auto& c : QList<RefPtr<IControleurPostLecture>>(FControleursPostLecture)) c->Controler(this);
}

void TNetBase::ControlerPreEcriture()
{
    for (const auto& c : QList<RefPtr<IControleurPreEcriture>>(FControleursPreEcriture)) c->Controler(this);
}

RefPtr<IResultat> TNetBase::AppliquerPatchs()
{
    const RefPtr<IGestionnairePatchs> patchs = FPersonnalisation ? FPersonnalisation->CreerGestionnairePatchs(this) : nullptr;
    if (!patchs) return {};
    const bool ancienne = (FEtats & (1u << EtatsNetBase::OuvertureSpeciale)) != 0
                          || TroisNumeros(FVersionBase) < TroisNumeros(GetVersionEcriture());
    const RefPtr<IResultat> r = patchs->AppliquerPatchs(this, ancienne);
    if (!r) return {};
    RefPtr<IErreur> erreur;
    AjouterResultatFille(r.Get(), erreur, LoadResString(SPatchsCorrectifs));
    return erreur;
}

RefPtr<IResultat> TNetBase::EcrireParametresUtilisateur(RefPtr<IResultat>&, IFormatter*)
{
    EnvoyerEvenement(TypeEvenementNetBase::evt_DebutEnregistrerParametresUtilisateur);
    // The base has no user parameters of its own to write: it only announces the moment to the
    // listeners and returns no result.
    return {};
}

// Copie calls this before setting the version, so the items created then already receive the
// source's cipher.
void TNetBase::CopierDepuis(TNetBase* ASource)
{
    FProduitFichier = ASource->FProduitFichier;
    FChiffreurBase = ASource->FChiffreurBase;
    if (FFichier && ASource->FFichier && FFichier->GetExtension() != ASource->FFichier->GetExtension())
        FFichier->SetExtension(ASource->FFichier->GetExtension());
}

TNetBase* TNetBase::CreerInstance(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions,
                                  IPersonnalisationNetBase* APersonnalisation, IInformationApplication* AInformation)
{
    return NewObject<TNetBase>(AValeurGenre, ABaseXi, AOptions, APersonnalisation, AInformation);
}

TFichierNetBase* TNetBase::CreerFichierCopie() { return NewObject<TFichierNetBase>(static_cast<INetBaseFichier*>(this), QString()); }

TNetBase* TNetBase::Copie()
{
    // The holder frees the copy if a later step throws. On success the release hands ownership to
    // the caller.
    std::unique_ptr<TNetBase, FreeObjectDeleter> copie(
        CreerInstance(FValeurGenre, FBaseXi, OptionCopie, FPersonnalisation.Get(), FInformationApplication.Get()));
    // Written straight to the field: SetIdentifiantBase would also rename the tables, which the
    // copy shares with this base.
    copie->FIdentifiantBase = GetIdentifiantBasePourEcriture();
    copie->FIndicateursVOR = FIndicateursVOR;
    copie->FSourceCopie = this;
    copie->CopierDepuis(this);
    copie->SetVersionBase(FVersionBase, false);
    // Entered after the version is set, when the copy's tables exist and can be told of the state.
    if ((FEtats & (1u << EtatsNetBase::IdentifiantVide)) != 0) copie->EntrerEtat(EtatsNetBase::IdentifiantVide);
    return copie.release();
}

// --- image identifiers ---

void TNetBase::AjouterIdentifiantImage(const TGUID& AIdentifiant)
{
    // The list stays sorted and without duplicates, as the binary searches in the removal and the
    // membership test require. Adding an identifier already present changes nothing.
    auto it = std::lower_bound(FIdentifiantsImage.begin(), FIdentifiantsImage.end(), AIdentifiant);
    if (it == FIdentifiantsImage.end() || *it != AIdentifiant) FIdentifiantsImage.insert(it, AIdentifiant);
}

void TNetBase::SupprimerIdentifiantImage(const TGUID& AIdentifiant)
{
    auto it = std::lower_bound(FIdentifiantsImage.begin(), FIdentifiantsImage.end(), AIdentifiant);
    if (it != FIdentifiantsImage.end() && *it == AIdentifiant) FIdentifiantsImage.erase(it);
}

bool TNetBase::ContientIdentifiantImage(const TGUID& AIdentifiant) const
{
    return std::binary_search(FIdentifiantsImage.begin(), FIdentifiantsImage.end(), AIdentifiant);
}

// --- IControleBase ---

void TNetBase::SetVerrouillee(bool AValeur)
{
    if (FVerrouillee == AValeur) return;
    FVerrouillee = AValeur;
    // The observer hears only of a real passage from unlocked to locked, and the flag is already
    // set when it is called.
    if (AValeur && FObservateurVerrouillage) FObservateurVerrouillage->SurVerrouillage();
}

// --- INetBaseFichier ---

RefPtr<IContexteSerialisation> TNetBase::GetContexteSerialisation()
{
    // The journal helper's context has priority. The fallback is created on first need, without a
    // login token store, and kept so that later calls return the same object.
    if (const auto c = Interroger<IContexteSerialisation>(FAuxiliaireJournal)) return c;
    if (!FContexte) FContexte = NewObject<TContexteSerialisationNetBase>(nullptr, this);
    return FContexte;
}

TypeProduitVelloriaWorks TNetBase::GetProduitEcrivain()
{
    // Without application information this returns the zero value of the enumeration, and the two
    // getters below do likewise.
    return FInformationApplication ? FInformationApplication->GetProduit() : TypeProduitVelloriaWorks{};
}

TypeGenreApplicationVelloria TNetBase::GetGenreEcrivain()
{
    return FInformationApplication ? FInformationApplication->GetGenre() : TypeGenreApplicationVelloria{};
}

TypePaysDistribution TNetBase::GetPaysDistribution()
{
    return FInformationApplication ? FInformationApplication->GetPaysDistribution() : TypePaysDistribution{};
}

void TNetBase::SetVerificateur(TVerificateurBase* AVerificateur)
{
    // The base takes ownership and frees the previous verifier. The comparison matters because
    // resetting a unique_ptr to the pointer it already holds would destroy the object and keep its
    // address.
    if (FVerificateur.get() != AVerificateur) FVerificateur.reset(AVerificateur);
}
