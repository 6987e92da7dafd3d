// The user-base services as the servers number them: a method out of place or another GUID
// breaks the calls without any error, so each service is pinned here from its one declaration.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// "Nom(ANom, out ANom...)", the result first.
QString Signature(TInfoMethodeServiceInvocable* AMethode)
{
    // One item is added for each parameter in declaration order, so the text pins names and order
    // together. A method without parameters gives "Nom()", since joining an empty list yields an
    // empty string.
    QStringList parametres;
    for (int32_t i = 0; i < AMethode->GetNombreParametres(); ++i) {
        TInfoParametreServiceInvocable* p = AMethode->GetParametre(i);
        // The result is excluded by its name: even if its description marks it as outgoing, it is
        // written plain "Result". Other outgoing parameters get the prefix, as in "Creer(ANom, out
        // ANumeroCree)" for IServiceRegionBU.
        const bool sortie = p->ModesAPriori.Contient(TypeModeParametre::mpSortant) && p->Nom != QLatin1String("Result");
        // The + binds tighter than <<, so prefix and name form a single list item. The parentheses
        // around the conditional are needed, because ?: binds looser than both operators.
        parametres << (sortie ? QStringLiteral("out ") : QString()) + p->Nom;
    }
    // The parameter types are not part of the text: a change of type that keeps the names and the
    // order leaves the signature equal.
    return AMethode->Nom + u'(' + parametres.join(QStringLiteral(", ")) + u')';
}

// Compares the GUID, the name and the ordered signatures of one service with the expected ones.
// The three checks are EXPECT, not ASSERT, so a single run reports every difference, for example a
// changed GUID together with a moved method.
void Verifier(const char* ANom, const RefPtr<TInfoServiceInvocable>& ADescription, const char* AGuid,
              const std::vector<const char*>& AMethodes)
{
    EXPECT_EQ(ADescription->GetGuid().ToString(), QString::fromLatin1(AGuid));
    EXPECT_EQ(ADescription->GetNom(), QString::fromLatin1(ANom));
    QStringList obtenues;
    // The first three entries of the description are left out, so the first expected string stands
    // for index 3. For IServiceRegionBU, "Creer" is then index 3 and "SupprimerTableau" index 6.
    // Indice below counts from 0 over the whole table, so both speak of the same numbers.
    for (int32_t i = 3; i < ADescription->GetNombreMethodes(); ++i) obtenues << Signature(ADescription->GetMethode(i));
    QStringList attendues;
    for (const char* m : AMethodes) attendues << QString::fromUtf8(m);
    // Both lists are compared as one text with a method per line. An added, missing, renamed or
    // moved method therefore fails, also at the very end, and the failure shows the two full lists
    // rather than a bare count.
    EXPECT_EQ(obtenues.join(u'\n').toStdString(), attendues.join(u'\n').toStdString());
}

} // namespace

#define VW_TEST_SERVICE_BU(I, GUID, ...) \
    TEST(ServicesBaseUtilisateurs, I) { Verifier(#I, DescriptionDe<I>(), GUID, {__VA_ARGS__}); }

// The position of a string is what is being pinned: "Creer" is index 3 and "ModifierNom" index 7.
// Neighbours that look alike are not interchangeable: Creer takes ALogin before AFonctions,
// CreerEtAffecterAuGroupe the reverse, and the three EffacerIdentifiant...Tableau methods have no
// Result, unlike the other array operations.
VW_TEST_SERVICE_BU(IServiceUtilisateur, "{962FC43B-DBEB-4C81-901F-C9CC16B65FCD}",
                   "Creer(ACivilite, ANom, APrenom, ALogin, AFonctions, out ANumeroCree)",
                   "CreerEtAffecterAuGroupe(ACivilite, ANom, APrenom, AFonctions, ALogin, ANumeroServeurDonnees, ANumeroGroupe, out ANumeroCree)",
                   "CreerPremierSuperAdministrateur(ANom, APrenom, ALogin, AMotDePasse)",
                   "ModifierCivilite(ANumeroUtilisateur, ACivilite)",
                   "ModifierNom(ANumeroUtilisateur, ANom)",
                   "ModifierPrenom(ANumeroUtilisateur, APrenom)",
                   "ModifierLogin(ANumeroUtilisateur, ALogin)",
                   "EffacerMotDePasse(ANumeroUtilisateur, ANumeroServeurDonneesDuModifiant)",
                   "AffecterMotDePasseInitial(ANumeroUtilisateur, AMotDePasse, ANumeroServeurDonneesDuModifiant)",
                   "AffecterMotDePassePersonnalise(ANumeroUtilisateur, AMotDePasse, ANumeroServeurDonneesDuModifiant)",
                   "GenererAutomatiquementMotDePasseTableau(Result, ATableauUtilisateurs, ANumeroServeurDonneesDuModifiant)",
                   "AffecterMotDePasseInitialTableau(Result, ATableauUtilisateurs, AMotDePasse, ANumeroServeurDonneesDuModifiant)",
                   "AffecterDefinitionMotDePasse(ANumeroUtilisateur, AContenu)",
                   "GererDesactivation(ANumeroUtilisateur, ADesactive)",
                   "ModifierFonctions(ANumeroUtilisateur, AFonctions)",
                   "AjouterFonctions(ANumeroUtilisateur, AFonctions)",
                   "RetirerFonctions(ANumeroUtilisateur, AFonctions)",
                   "ModifierAdminPotentiel(ANumeroUtilisateur, AAdminPotentiel)",
                   "ModifierTableauAdminPotentiel(Result, ATableauUtilisateurs, AAdminPotentiel)",
                   "ModifierSuperAdministrateur(ANumeroUtilisateur, ASuperAdministrateur)",
                   "ModifierTableauSuperAdministrateur(Result, ATableauUtilisateurs, ASuperAdministrateur)",
                   "ModifierAdresse1(ANumeroUtilisateur, AAdresse)",
                   "ModifierAdresse2(ANumeroUtilisateur, AAdresse)",
                   "ModifierAdresse3(ANumeroUtilisateur, AAdresse)",
                   "ModifierAdresse4(ANumeroUtilisateur, AAdresse)",
                   "ModifierTableauCodePostal(Result, ATableauUtilisateurs, ACodePostal, AOption)",
                   "ModifierTableauVille(Result, ATableauUtilisateurs, ANumeroVille, AOption)",
                   "ModifierTableauRegion(Result, ATableauUtilisateurs, ANumeroRegion, AOption)",
                   "ModifierTableauPays(Result, ATableauUtilisateurs, ANumeroPays, AOption)",
                   "ModifierEmail(ANumeroUtilisateur, AEmail)",
                   "ModifierIndicatifTelephonePortable(ANumeroUtilisateur, AIndicatif)",
                   "ModifierNumeroTelephonePortable(ANumeroUtilisateur, ATelPortable)",
                   "ModifierIndicatifTelephoneFixe(ANumeroUtilisateur, AIndicatif)",
                   "ModifierNumeroTelephoneFixe(ANumeroUtilisateur, ATelFixe)",
                   "ModifierIdentifiantLDAP(ANumeroUtilisateur, AIdentifiantLDAP)",
                   "ModifierIdentifiantCAS(ANumeroUtilisateur, AIdentifiantCAS)",
                   "EffacerIdentifiantCASTableau(ATableauUtilisateurs)",
                   "ModifierIdentifiantADFS(ANumeroUtilisateur, AIdentifiantADFS)",
                   "EffacerIdentifiantADFSTableau(ATableauUtilisateurs)",
                   "ModifierIdentifiantSAML(ANumeroUtilisateur, AIdentifiantSAML)",
                   "EffacerIdentifiantSAMLTableau(ATableauUtilisateurs)",
                   "ForcerChangementMotPasse(ANumeroUtilisateur, ANumeroServeurDonneesDuModifiant)",
                   "ForcerChangementMotPasseTableau(Result, ATableauUtilisateurs, ANumeroServeurDonneesDuModifiant)",
                   "GenererMotDePasseTelechargementCertificat(ANumeroUtilisateur, AMotDePasse)",
                   "EffacerMotDePasseTelechargementCertificat(ANumeroUtilisateur)",
                   "ModifierAutorisationAccesConsoleHebergement(ANumeroUtilisateur, AAutoriser)",
                   "Supprimer(ANumeroUtilisateur)",
                   "SupprimerTableau(Result, ATableauUtilisateurs)")

VW_TEST_SERVICE_BU(IServiceGroupeUtilisateurs, "{CB0D3342-BFD7-4E40-BF10-0431D89D0CD8}",
                   "Creer(AAutorisation, ANom, AConnexionAutorisee, ADroits, out ANumeroCree)",
                   "CreerAvecOrigineCreation(AAutorisation, AOrigineCreation, ANom, AConnexionAutorisee, ADroits, out ANumeroCree)",
                   "DupliquerTableau(Result, ATableauGroupeUtilisateurs, out ATableauGroupesDupliques, AOption)",
                   "ModifierAutorisation(ANumeroGroupeUtilisateurs, AAutorisation)",
                   "ModifierNom(ANumeroGroupeUtilisateurs, ANom)",
                   "ModifierDroits(ANumeroGroupeUtilisateurs, AGenreClientMetier, ADroits)",
                   "ModifierDroitsTousGenresClientMetier(ANumeroGroupeUtilisateurs, ADroits)",
                   "ModifierConnexionAutorisee(ANumeroGroupeUtilisateurs, AGenreClientMetier, AAutorise)",
                   "ModifierOptionsDeconnexionAutomatique(ANumeroGroupeUtilisateurs, AActive, ADelai)",
                   "Supprimer(ANumeroGroupeUtilisateurs)",
                   "SupprimerTableau(Result, ATableauGroupesUtilisateurs, AOption)")

VW_TEST_SERVICE_BU(IServiceAffectationUtilisateur, "{C6BA8A4C-97B3-4F82-9057-4BC9C5B9449B}",
                   "Supprimer(ANumeroAffectationUtilisateur)",
                   "SupprimerTableau(Result, ATableauAffectationsUtilisateur, AOption)",
                   "AffecterUtilisateurAuGroupe(ANumeroServeurDonnees, ANumeroUtilisateur, ANumeroGroupe, out ANumeroCreeOuModifie)",
                   "AffecterTableauUtilisateursAuGroupe(ANumeroServeurDonnees, ATableauUtilisateurs, ANumeroGroupe)",
                   "RetirerUtilisateurDuGroupe(ANumeroServeurDonnees, ANumeroUtilisateur, ANumeroGroupe)",
                   "RetirerTableauUtilisateursDuGroupe(ANumeroServeurDonnees, ATableauUtilisateurs, ANumeroGroupe)")

VW_TEST_SERVICE_BU(IServiceIdSourceIdentifiant, "{4A09C6B6-451F-46AF-92FD-534AD7B3D35D}",
                   "Creer(ANumeroUtilisateur, ASourceIdentifiant, AIdentifiant, out ANumeroCree)",
                   "Modifier(ANumeroUtilisateur, ASourceIdentifiant, AIdentifiant)",
                   "Supprimer(ANumeroIdSourceIdentifiant)",
                   "SupprimerIDSourceIdentifiantDesUtilisateurs(Result, ANumerosUtilisateurs, ASourceIdentifiant, AOption)")

VW_TEST_SERVICE_BU(IServiceServeurDonnees, "{BDA51CA6-C2B0-4474-AC85-D051EC15A47E}",
                   "Creer(ANomSysteme, ADevenirAdmin, out ANumeroCree)",
                   "CreerSansNom(out ANumeroCree)",
                   "CreerAvecGUID(AGUID, out ANumeroCree)",
                   "Dupliquer(ANumeroServeurDonnees, ARecupererUtilisateurs, out ANumeroCree)",
                   "ModifierNomSysteme(ANumeroServeurDonnees, ANomSysteme)",
                   "ModifierNomPublie(ANumeroServeurDonnees, ANomPublie)",
                   "ModifierAdresseIpEcoute(ANumeroServeurDonnees, AAdresseIp)",
                   "ModifierPortTcpEcoute(ANumeroServeurDonnees, APort)",
                   "ModifierAdresseIpEcouteAdmin(ANumeroServeurDonnees, AAdresseIp)",
                   "ModifierPortTcpEcouteAdmin(ANumeroServeurDonnees, APort)",
                   "ModifierAdressesIpLocales(ANumeroServeurDonnees, AAdressesIp)",
                   "ModifierNomMachineLocale(ANumeroServeurDonnees, ANomMachine)",
                   "ModifierAdressePublique(ANumeroServeurDonnees, AAdresse)",
                   "ModifierPortTcpPublic(ANumeroServeurDonnees, APort)",
                   "SupprimerAssociationPosteHote(ANumeroServeurDonnees)",
                   "Supprimer(ANumeroServeurDonnees)",
                   "SupprimerTableau(ATableauServeursDonnees)",
                   "AppliquerUnModele(ANumeroServeurDonnees, ANumeroModeleServeurDonnees)")

VW_TEST_SERVICE_BU(IServiceFamilleBU, "{DADB0F4D-9F1E-488E-81D1-E1CB1C8ABB12}",
                   "Creer(ANom, AGenres, out ANumeroCree)",
                   "Recreer(AInfosFamille, AInfosSousFamille, AGenres, out ANumeroCree)",
                   "ModifierNom(ANumeroFamille, ANom)",
                   "ModifierGenresTableau(Result, ATableauFamilles, AGenres, AOption)",
                   "Supprimer(ANumeroFamille)",
                   "SupprimerTableau(Result, ATableauFamilles, AOption)")

VW_TEST_SERVICE_BU(IServiceSousFamilleBU, "{A6D3A44D-08CA-4857-A092-A0792B619A20}",
                   "Creer(ANom, ANumeroFamille, out ANumeroCree)",
                   "Recreer(ANom, AGUID, ANumeroFamille, out ANumeroCree)",
                   "ModifierNom(ANumeroSousFamille, ANom)",
                   "Supprimer(ANumeroSousFamille)",
                   "SupprimerTableau(Result, ATableauSousFamilles, AOption)")

VW_TEST_SERVICE_BU(IServiceRelationFamilleBU, "{8AA41B48-423E-4CE4-98BB-1CC848A13933}",
                   "Creer(AGenreElement, ANumeroElement, ANumeroSousFamille, out ANumeroCree)",
                   "Supprimer(ANumeroRelationFamille)",
                   "SupprimerTableau(Result, ATableauRelationsFamilles, AOption)")

VW_TEST_SERVICE_BU(IServicePaysBU, "{10E84CC8-82F0-4341-A82F-B6930826E3A7}",
                   "Creer(ANom, ANationalite, ACode, out ANumeroCree)",
                   "ModifierNom(ANumeroPays, ANom)",
                   "ModifierNationalite(ANumeroPays, ANationalitePays)",
                   "ModifierCode(ANumeroPays, ACodePays)",
                   "Supprimer(ANumeroPays)",
                   "SupprimerTableau(Result, ATableauPays, AOption)")

VW_TEST_SERVICE_BU(IServiceRegionBU, "{3BE93514-4DC7-45A6-B3B2-8B2C8B9E7670}",
                   "Creer(ANom, out ANumeroCree)",
                   "ModifierNom(ANumeroRegion, ANom)",
                   "Supprimer(ANumeroRegion)",
                   "SupprimerTableau(Result, ATableauRegions, AOption)")

VW_TEST_SERVICE_BU(IServiceVilleBU, "{C4FB2A29-EBE5-478F-B420-DB78B61F572D}",
                   "Creer(ANom, out ANumeroCree)",
                   "ModifierNom(ANumeroVille, ANom)",
                   "Supprimer(ANumeroVille)",
                   "SupprimerTableau(Result, ATableauVilles, AOption)")

namespace {

// Records the flags of each call and stops it there.
class TInvocateurDrapeaux : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(TInvocateurDrapeaux, TObjetInterfacable)
public:
    TInvocateurDrapeaux() : inherited(true) {}
    // This getter and the next two give neutral answers, since the invoker stands for no real
    // channel. What the tests look at arrives through the arguments of Invoquer.
    uint32_t GetAttributsCible() override { return 0; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return {}; }
    // Stands where a real channel would send. The unnamed arguments are ignored, so calls are told
    // apart by method index alone, not by service; one instance shared by two services has to be
    // cleared between them.
    void Invoquer(QByteArray&, const TGUID&, int32_t AIndiceMethode, QByteArray& AParametres, uint32_t AAutorisations,
                  bool) override
    {
        // Stored before the throw, so a stopped call still leaves its trace. A second call of the
        // same method replaces the flags of the first.
        Drapeaux[AIndiceMethode] = AAutorisations;
        // Unlike the flags, the encoded parameters pile up over all calls, with nothing to mark
        // where one call ends.
        Parametres += AParametres;
        // Leaving by an exception means that no answer has to be built here. It reaches the code
        // that made the call, which is why the tests run their calls through MessageDe.
        throw Exception(QStringLiteral("arrêté"));
    }
    // The map is sorted by method index, not by order of call; the last checks of the test below
    // rely on this through begin and rbegin.
    std::map<int32_t, uint32_t> Drapeaux;
    QByteArray Parametres;
};

// Gives the index of the first method with that name, or -1. The recorder holds no entry under -1,
// so a misspelt name fails at the lookup in the test instead of matching another method.
int32_t Indice(const char* AMethode)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceUtilisateur>();
    for (int32_t i = 0; i < d->GetNombreMethodes(); ++i)
        if (d->GetMethode(i)->Nom == QLatin1String(AMethode)) return i;
    return -1;
}

} // namespace

TEST(ServicesBaseUtilisateurs, UnServiceNonDeclareLeveAvantToutEnvoi)
{
    TBaseUTIEssai b;
    // The service is asked for again at each use of the lambda, so the same check can run before
    // and after the interlocutor is set. MessageDe returns the exception's class and text, joined
    // by ": ".
    const auto message = [&] { return QString::fromStdString(MessageDe([&] { b->ServiceUtilisateur(); })); };
    // no connection, then a connection that does not declare the service
    EXPECT_EQ(message(), "EProxyNonRecense_GraveNePasIgnorer: Service non recensé {962FC43B-DBEB-4C81-901F-C9CC16B65FCD}");
    // The interlocutor exists but no proxy was added to its list, so the second request must fail
    // with the same text as the first.
    const RefPtr<TInterlocuteur> interlocuteur(NewObject<TInterlocuteur>(1));
    TSetupBaseXi::SetInterlocuteur(b.Base.get(), interlocuteur.Get(), nullptr);
    EXPECT_EQ(message(), "EProxyNonRecense_GraveNePasIgnorer: Service non recensé {962FC43B-DBEB-4C81-901F-C9CC16B65FCD}");
    RefPtr<IInterface> s;
    // The Try form reports a missing service by returning false, where ServiceUtilisateur raises
    // an exception.
    EXPECT_FALSE(b->TryGetServiceInvocable(IServiceGroupeUtilisateurs::IID, s));
    // The interlocutor is declared after b and is therefore released first, so the base is
    // detached from it while both still exist.
    TSetupBaseXi::SetInterlocuteur(b.Base.get(), nullptr, nullptr);
}

// Phone numbers, external identifiers and a new PIN travel as clear strings: even a server whose
// description asks the connection cipher for the whole service gets them only under the
// session key, which a channel without one refuses before sending.
TEST(ServicesBaseUtilisateurs, LesValeursEnClairNePassentQueSousLaCleDeSession)
{
    TBaseUTIEssai b;
    const RefPtr<TInterlocuteur> interlocuteur(NewObject<TInterlocuteur>(1));
    TSetupBaseXi::SetInterlocuteur(b.Base.get(), interlocuteur.Get(), nullptr);
    const RefPtr<TInvocateurDrapeaux> invocateur(NewObject<TInvocateurDrapeaux>());
    // Both proxies get the same flags and the same recorder, so what differs between two recorded
    // calls comes from the method called.
    for (const RefPtr<TProxyGeneriqueServiceInvocable>& proxy :
         {TProxyGeneriqueServiceInvocable::Pour<IServiceUtilisateur>(), TProxyGeneriqueServiceInvocable::Pour<IServiceGestionDoubleAuthentification>()}) {
        // The flag is set on the whole service. A method that must travel under the session key
        // alone has to have it removed for its own call, which is what the checks below look for.
        proxy->GetInfoService()->SetAutorisationsSpeciales(DrapeauxMessage::ChiffrementConnexion);
        proxy->SetInvocateur(invocateur.Get());
        interlocuteur->GetListeProxies()->AjouterProxy(proxy.Get());
    }

    // Has to come after the loop above: without a declared proxy this request raises the exception
    // seen in the previous test.
    const RefPtr<IServiceUtilisateur> utilisateurs = b->ServiceUtilisateur();
    // A single recognisable value goes into the phone and identifier calls, so it can be searched
    // for both in the error texts and in the encoded parameters.
    const QString secret = QStringLiteral("0612345678");
    // The names are looked up in the description and must match the method called beside them; a
    // wrong pair would read the flags of another index. The lambdas capture by reference and run
    // while utilisateurs and secret are still alive.
    const std::vector<std::pair<const char*, std::function<void()>>> appels{
        {"ModifierNom", [&] { utilisateurs->ModifierNom(1, "Martin"); }},
        {"ModifierNumeroTelephonePortable", [&] { utilisateurs->ModifierNumeroTelephonePortable(1, secret); }},
        {"ModifierIndicatifTelephoneFixe", [&] { utilisateurs->ModifierIndicatifTelephoneFixe(1, secret); }},
        {"ModifierIdentifiantCAS", [&] { utilisateurs->ModifierIdentifiantCAS(1, secret); }},
        {"ModifierIdentifiantSAML", [&] { utilisateurs->ModifierIdentifiantSAML(1, secret); }},
        {"ModifierEmail", [&] { utilisateurs->ModifierEmail(1, TypeChaineChiffreeSensible()); }},
    };
    for (const auto& [nom, appel] : appels) {
        // The recorder stops the call, so an error text is expected even when the flags are right.
        // What matters is that this text does not repeat the value.
        const std::string erreur = MessageDe(appel);
        EXPECT_EQ(erreur.find(secret.toStdString()), std::string::npos) << nom;
        const int32_t i = Indice(nom);
        // Checked before the map is read with []: for an absent index, that operator would insert
        // 0, which looks just like a call without the connection cipher and would let a clear
        // operation pass unrecorded.
        ASSERT_TRUE(invocateur->Drapeaux.count(i)) << nom;
        const bool clair = EstOperationEnClairSensible(IServiceUtilisateur::IID, QString::fromLatin1(nom));
        // The equality works both ways. With clair true, the connection cipher bit must be gone
        // although the service asks for it; with clair false, it must still be there. The expected
        // side comes from EstOperationEnClairSensible, so that list and the flags really sent
        // cannot drift apart for these methods.
        EXPECT_EQ((invocateur->Drapeaux[i] & DrapeauxMessage::ChiffrementConnexion) == 0, clair) << nom;
    }
    // the value was handed to the channel, encoded, for the session cipher only
    EXPECT_TRUE(invocateur->Parametres.contains(secret.toUtf8()));

    const RefPtr<IServiceGestionDoubleAuthentification> pin = b->Service<IServiceGestionDoubleAuthentification>();
    // The indices of the second service can coincide with those already recorded for the first, so
    // the map is emptied; otherwise the count of two below would mean nothing.
    invocateur->Drapeaux.clear();
    QString nouveau;
    // The returned text is dropped, as the recorder's exception is expected; the flags are checked
    // afterwards. The call is stopped before any answer, so nouveau is not examined.
    MessageDe([&] { pin->ReInitialiserCodePIN(1, false, nouveau); });
    MessageDe([&] { pin->ModifierMode(1, TypeModeGestionDoubleAuthentification::MGDA_Inactive); });
    // Two entries mean that both calls reached the recorder under different indices. As an ASSERT,
    // it also keeps begin and rbegin from being read on an empty map.
    ASSERT_EQ(invocateur->Drapeaux.size(), 2u);
    // ModifierMode is called second but comes first here, because its index is the lower one.
    // Swapping the two methods in the declaration would swap these two checks.
    EXPECT_EQ(invocateur->Drapeaux.begin()->second & DrapeauxMessage::ChiffrementConnexion, DrapeauxMessage::ChiffrementConnexion);   // ModifierMode
    EXPECT_EQ(invocateur->Drapeaux.rbegin()->second & DrapeauxMessage::ChiffrementConnexion, 0u);   // ReInitialiserCodePIN
    // The proxies were given the recorder, which is declared after the interlocutor and so goes
    // away before it. The list is emptied while the recorder still exists, then the base is
    // detached as in the previous test.
    interlocuteur->GetListeProxies()->Vider();
    TSetupBaseXi::SetInterlocuteur(b.Base.get(), nullptr, nullptr);
}
