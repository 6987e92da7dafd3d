/*
 * Checks the user import from its fields to its effects: which columns it offers for given
 * services, what a whole file changes in the base, what the dry run says of a cell or a line, and
 * how a useless choice of columns is reported. Direct imports are made by CreerImport and fed by
 * TSourceEssai, and LancerImport reports to a callback. The screens' dry run goes through the view
 * classes instead. Outcomes are read from the callback, the final report, the tables and the
 * journal of service calls.
 */
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include "core/Stream.h"
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using S = TypeSolutionErreurImportation;

// Sensitive data is allowed for the imports made here, so the presence of the password column
// depends on the services passed. The object comes from NewObject and is released through
// FreeObjectDeleter, not by a plain delete.
std::unique_ptr<TImportUtilisateurs, FreeObjectDeleter> CreerImport(const TImportExport::TypeServices& AServices)
{
    TypeContexteImportExport contexte;
    contexte.PeutGererDonneesSensibles = true;
    return std::unique_ptr<TImportUtilisateurs, FreeObjectDeleter>(NewObject<TImportUtilisateurs>(nullptr, contexte, AServices));
}

// Columns "1".. of a tab-separated text with one header line, mapped to the import's fields by
// the header's names.
struct TSourceEssai
{
    // Source is given the addresses of Options and Flux, so both are declared before it and
    // destroyed after it.
    TOptionsFormatImportExport Options;
    TBytesStream Flux;
    TSourceImportTxt Source;
    std::unique_ptr<TCorrespondanceImport> Correspondance;

    TSourceEssai(const QByteArray& AOctets, TImportUtilisateurs& AImport) : Flux(AOctets), Source(&Flux, u'\t', 1, &Options)
    {
        Source.InitialiserCorrespondance(Correspondance);
        // A byte order mark would stick to the first name, and that column would then match no
        // field. The header ends at the first CRLF; a text with bare line feeds would be taken
        // whole as the header.
        const QString entete = QString::fromUtf8(AOctets).remove(QChar(0xFEFF)).section(QStringLiteral("\r\n"), 0, 0);
        const QStringList noms = entete.split(u'\t');
        // Columns count from 1: with the header Nom, Login, Pwd, column "3" goes to the password
        // field. The header must hold the reference names, not the labels shown on screen.
        for (int32_t i = 0; i < noms.size(); ++i) Correspondance->Associer(QString::number(i + 1), AImport.GetChampParNomRef(noms[i]));
    }
};

// Ends the last line too: {"Nom", "A"} gives "Nom\r\nA\r\n". CRLF is what TSourceEssai looks for
// to isolate the header.
QByteArray Texte(const QStringList& ALignes)
{
    return (ALignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

TEST(ImportUtilisateurs, ChampsEtColonneMotDePasse)
{
    TBaseImportUtilisateursEssai base;
    const RefPtr<TSessionAdministrateurImportEssai> session(NewObject<TSessionAdministrateurImportEssai>());
    session->Numero = 7;
    const RefPtr<TInfosServeurDonneesEnCoursEssai> infos(NewObject<TInfosServeurDonneesEnCoursEssai>(3u));
    struct Cas
    {
        const char* nom;
        bool avecDroits, droit111, superAdministrateur, pwdAttendu;
    };
    // The flags read: rights service given, right 111, super-administrator, column expected. The
    // first case shows that a super-administrator gets no password column without the rights
    // service, the second that with the service he does not need right 111. For the other
    // administrators, right 111 decides.
    const Cas cas[] = {
        {"sans service des droits", false, true, true, false},
        {"super-administrateur", true, false, true, true},
        {"administrateur avec le droit 111", true, true, false, true},
        {"administrateur sans le droit 111", true, false, false, false},
    };
    for (const Cas& c : cas) {
        session->SuperAdministrateur = c.superAdministrateur;
        // Made anew for each case so that Demandes starts empty: the comparison below then also
        // proves that the rights are asked for exactly once.
        const RefPtr<TDroitsFonctionnelsImportEssai> droits(NewObject<TDroitsFonctionnelsImportEssai>(c.droit111));
        auto import = CreerImport(base.Services(session.Get(), c.avecDroits ? droits.Get() : nullptr, infos.Get()));
        EXPECT_EQ(import->ChampMotDePasse() != nullptr, c.pwdAttendu) << c.nom;
        EXPECT_EQ(import->GetChampParNomRef(QStringLiteral("Pwd")) != nullptr, c.pwdAttendu) << c.nom;
        if (c.avecDroits && !c.superAdministrateur) {
            EXPECT_EQ(droits->Demandes, (QList<QPair<uint32_t, uint32_t>>{{7u, 3u}})) << "the administrator on the current server";
        }
    }

    // Without session, rights or server, the base and the ordinary fields are still available.
    auto import = CreerImport(base.Services(nullptr));
    EXPECT_EQ(import->BaseUTI(), base.Base.get());
    // A field is looked up by its short name but sits in nested groups that share the name
    // IDetNOM. Nom is in the inner group, while CAS stands beside that group in the outer one,
    // since either can identify a user.
    EXPECT_EQ(import->GetPathChampParNomRef(QStringLiteral("Nom")), QStringLiteral("IDetNOM~IDetNOM~Nom"));
    EXPECT_EQ(import->GetPathChampParNomRef(QStringLiteral("CAS")), QStringLiteral("IDetNOM~CAS"));
    EXPECT_TRUE(import->GetChampParNomRef(QStringLiteral("IDetNOM"))->EstObligatoire());

    const auto noms = [](bool AFamille) {
        QStringList r;
        for (const TypeViewImportExportChamp& c : TImportUtilisateurs::ConstruireListeViewChamps(AFamille)) r << c.NomRef;
        return r;
    };
    const QStringList avecFamille = noms(true);
    // These are positions 14 to 22, so a field added, removed or moved before them shifts the
    // slice and fails the test. Famille closes it, at position 22.
    EXPECT_EQ(avecFamille.mid(14, 9), (QStringList{"Fixe", "NumeroFixe", "IndicFixe", "CompletFixe", "Port", "NumeroPort",
                                                   "IndicPort", "CompletPort", "Famille"}));
    EXPECT_EQ(avecFamille.first(), QStringLiteral("Numero"));
    EXPECT_FALSE(noms(false).contains(QStringLiteral("Famille")));
    EXPECT_EQ(TImportUtilisateurs::ConstruireListeViewChamps(true)[3].NomAffichage, QStringLiteral("Nom d'utilisateur"));
}

// The fixture file over a base of 200 users (u001 .. u200, each named after its login), the
// super-administrator "admin" and another administrator "adm2" whose password the importer may
// not set; u003, u005, u008 and u009 hold CAS identifiers.
TEST(ImportUtilisateurs, ImportReelDuFichierDansUneBaseDe200Utilisateurs)
{
    TBaseImportUtilisateursEssai base;
    QMap<QString, uint32_t> numeros;
    for (int32_t i = 1; i <= 200; ++i) {
        // Width 3, base 10, padded with zeros: 7 gives "u007".
        const QString login = QStringLiteral("u%1").arg(i, 3, 10, QChar(u'0'));
        numeros.insert(login, base.Utilisateur(login));
    }
    numeros.insert(QStringLiteral("admin"), base.Utilisateur(QStringLiteral("admin"), {TypeFonctionUtilisateur::FU_SuperAdministrateur}));
    numeros.insert(QStringLiteral("adm2"), base.Utilisateur(QStringLiteral("adm2"), {TypeFonctionUtilisateur::FU_AdminBasePotentiel}));
    // mid(1) drops the "u", so u003 gets "cas003".
    for (const char* l : {"u003", "u005", "u008", "u009"})
        base.Identifiant(numeros[QString::fromLatin1(l)], TypeSrcIdentifiant::SI_Cas, QStringLiteral("cas") + QString::fromLatin1(l).mid(1));

    const RefPtr<TSessionAdministrateurImportEssai> session(NewObject<TSessionAdministrateurImportEssai>());
    // Right 111 is withheld below, so the password column is there thanks to the
    // super-administrator status alone. That status does not prevent the refusal for adm2.
    session->SuperAdministrateur = true;
    session->Refuses.insert(numeros[QStringLiteral("adm2")]);
    const RefPtr<TDroitsFonctionnelsImportEssai> droits(NewObject<TDroitsFonctionnelsImportEssai>(false));
    auto import = CreerImport(base.Services(session.Get(), droits.Get()));
    // Checked before the columns are mapped: without this field, the lookup of a password column
    // would give null.
    ASSERT_NE(import->ChampMotDePasse(), nullptr);

    QFile fichier(QStringLiteral(IMPORT_UTILISATEURS));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    TSourceEssai source(fichier.readAll(), *import);
    QMap<int32_t, QStringList> messages;   // line (from 1) -> password messages
    QMap<int32_t, int32_t> rejets;
    // The two maps have different keys: password advice is filed under ALigne + 1, a code above 20
    // under ALigne as received. Other codes are ignored. As insert keeps one entry per key, a line
    // with several errors counts once in rejets.size(), the number handed to the import before its
    // report is asked for.
    const int32_t valides = import->LancerImport(&source.Source, source.Correspondance.get(),
                                                 [&](TypeCodeValidationImportExport ACode, TObject*, const EExceptionImportExport*,
                                                     int32_t ALigne, const QStringList& AChamps) {
                                                     if (ACode == CodesImportExport::ConseilMotDePasse) messages[ALigne + 1] << AChamps;
                                                     else if (ACode > 20) rejets.insert(ALigne, ACode);
                                                 });
    import->SetNbLignesErreurs(int32_t(rejets.size()));

    // lines 10 (a login taken with another name) and 11 (ADFS alone) fail
    EXPECT_EQ(rejets, (QMap<int32_t, int32_t>{{10, CodesImportExport::TupleRefuse}, {11, CodesImportExport::TupleRefuse}}));
    // More than the 4 additions and 5 changes of the report: an accepted line may have nothing to
    // write, as for u009.
    EXPECT_EQ(valides, 12);
    EXPECT_EQ(import->RecupererRapportFinal().toStdString(),
              std::string("\r\n- 4 utilisateurs ont été ajoutés"
                             "\r\n- 5 utilisateurs ont été modifiés"
                             "\r\n\r\nAutres données créées ou modifiées\r\n"
                             "\r\n- 2 mots de passe ont été refusés : ils ne respectent pas la politique de mots de passe"
                             "\r\n- Une erreur pendant la création : Id CAS existe déjà"
                             "\r\n- Une erreur en modification : Id CAS existe déjà"
                             "\r\n- Un mot de passe n'a pas été modifié : vous n'avez pas le droit de modifier celui de cet "
                             "utilisateur"
                             "\r\n\r\n2 lignes n'ont pas été traitées correctement"));
    EXPECT_EQ(import->NbMotsDePasseRefuses(), 2);
    EXPECT_EQ(import->NbMotsDePasseNonAutorises(), 1);
    // The test stops here if the lines differ, since messages[n] would otherwise create an empty
    // entry for a missing line.
    ASSERT_EQ(messages.keys(), (QList<int32_t>{3, 4, 8}));
    EXPECT_TRUE(messages[3].join(QString()).contains(QStringLiteral("- contenir au moins 10 caractères")));
    EXPECT_TRUE(messages[4].join(QString()).contains(QStringLiteral("- être différent du nom et de l'identifiant")));
    EXPECT_EQ(messages[8], QStringList{QStringLiteral("Vous n'avez pas le droit de modifier le mot de passe de cet utilisateur : il ne sera pas importé")});

    TXiUtilisateur* t = base->XiUtilisateur();
    // Searches by login after the import, so it also reaches the users the import created; numeros
    // holds just those prepared above.
    const auto utilisateur = [&](const QString& ALogin) { return t->GetArticle(t->TrouverParLoginEnClair(ALogin)); };
    // The stored secret is verified against the expected password, not read back.
    const auto motDePasse = [&](const QString& ALogin) {
        return utilisateur(ALogin).SecretAuthentification.VerifierMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("Motdepasse2024!")));
    };
    EXPECT_EQ(utilisateur(QStringLiteral("u001")).Prenom, QStringLiteral("Jean"));
    EXPECT_EQ(base.IdentifiantDe(numeros[QStringLiteral("u001")], TypeSrcIdentifiant::SI_WsFed), QStringLiteral("adfs-u001"));
    EXPECT_TRUE(motDePasse(QStringLiteral("jdurand")));
    EXPECT_TRUE(utilisateur(QStringLiteral("pmartin")).SecretAuthentification.EstUnMotDePasseVide());
    EXPECT_TRUE(utilisateur(QStringLiteral("u002")).SecretAuthentification.EstUnMotDePasseVide());
    EXPECT_EQ(t->GetEmail(numeros[QStringLiteral("u003")]), QStringLiteral("u003@ecole.fr"));
    // u004 had no CAS identifier and gets none, because the one asked for is already taken; its
    // owner must keep it.
    EXPECT_EQ(base.IdentifiantDe(numeros[QStringLiteral("u004")], TypeSrcIdentifiant::SI_Cas), QString()) << "cas005 is u005's";
    EXPECT_EQ(base.IdentifiantDe(numeros[QStringLiteral("u005")], TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas005"));
    // the super-administrator keeps his first name and password
    EXPECT_EQ(utilisateur(QStringLiteral("admin")).Prenom, QString());
    EXPECT_FALSE(motDePasse(QStringLiteral("admin")));
    // the other administrator: first name changed, password not
    EXPECT_EQ(utilisateur(QStringLiteral("adm2")).Prenom, QStringLiteral("Zoé"));
    EXPECT_FALSE(motDePasse(QStringLiteral("adm2")));
    EXPECT_TRUE(motDePasse(QStringLiteral("u006")));
    // The line that gives login u007 another name leads to a creation, which is refused: the
    // existing user keeps its name. The call is in the journal all the same, because it is noted
    // before the table is written.
    EXPECT_EQ(utilisateur(QStringLiteral("u007")).Nom, QStringLiteral("u007"));
    EXPECT_TRUE(base.Journal.Appels.contains(QStringLiteral("Creer u007"))) << "a creation was asked with the login";
    // The import created lpetit, so the number is searched for in the table instead of taken from
    // numeros.
    EXPECT_EQ(base.IdentifiantDe(t->TrouverParLoginEnClair(QStringLiteral("lpetit")), TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas-nouveau"));
    EXPECT_EQ(utilisateur(QStringLiteral("lpetit")).Prenom, QStringLiteral("Léa"));
    EXPECT_EQ(base.IdentifiantDe(numeros[QStringLiteral("u009")], TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas009"));
    // The leading space makes the login match as a whole word: "ModifierNom u009" would be caught.
    // Notes about setting an identifier end with its value, so the identifier itself is checked
    // separately, just above.
    for (const QString& appel : base.Journal.Appels) EXPECT_FALSE(appel.endsWith(QStringLiteral(" u009"))) << appel.toStdString();
    // 200 users, admin, adm2 and the 4 created make 206; the refused creation of u007 adds none.
    EXPECT_EQ(TCustomXi::NombreArticles(t), 206);
}

// One line at a time through the dry run of the user-import screens.
TEST(ImportUtilisateurs, SimulationLigneParLigne)
{
    TBaseImportUtilisateursEssai base;
    const uint32_t dupont = base.Utilisateur(QStringLiteral("dupont"));
    base.Utilisateur(QStringLiteral("admin"), {TypeFonctionUtilisateur::FU_SuperAdministrateur});
    base.Identifiant(dupont, TypeSrcIdentifiant::SI_Cas, QStringLiteral("cas-dupont"));
    const RefPtr<TDroitsFonctionnelsImportEssai> droits(NewObject<TDroitsFonctionnelsImportEssai>(true));
    // the screens' table view makes the import and gives the cells their labels
    std::unique_ptr<TViewImportBaseUtilisateurs, FreeObjectDeleter> vueBase(
        NewObject<TViewImportBaseUtilisateurs>(base.Gestion.Get(), droits.Get(), nullptr));
    vueBase->SetTableActive(0);
    // This one import serves all the cases below, so vueBase stays alive until the end of the
    // test.
    TImportUtilisateurs* import = vueBase->ImportUtilisateurs();
    ASSERT_NE(import, nullptr);
    ASSERT_NE(import->ChampMotDePasse(), nullptr);

    struct Cas
    {
        const char* nom;
        QStringList lignes;   // the header, then the lines
        int32_t rangee;       // the row looked at (the header is row 1)
        const char* colonne;  // its cell; empty: the whole line
        S solution;
        const char* message;  // contained in the cell's message
    };
    // A bad password or a protected first name sets aside one cell, not the line. In the fifth
    // case row 3 is the second data line: the missing identification must show there too, not just
    // on the first. In the last case the CAS identifier is unknown, which leaves name and login to
    // go by, and the login is blank.
    const Cas cas[] = {
        {"mot de passe contenant le nom", {"Nom\tLogin\tPwd", "Bernard\tbernard\tBernard2024!xyz"}, 2, "3", S::SEI_AIgnorer,
         "- être différent du nom et de l'identifiant"},
        {"mot de passe trop court", {"Nom\tLogin\tPwd", "Bernard\tbernard\tAb1!"}, 2, "3", S::SEI_AIgnorer,
         "- contenir au moins 10 caractères"},
        {"super-administrateur : nom ignoré", {"Nom\tLogin", "Autre\tadmin"}, 2, "", S::SEI_OK, ""},
        {"super-administrateur : prénom ignoré", {"Nom\tLogin\tPrenom", "admin\tadmin\tJean"}, 2, "3", S::SEI_AIgnorer,
         "La valeur actuelle n'est pas modifiable pour cet utilisateur (identifié en tant que"},
        {"ni CAS ni nom et login : toutes les lignes", {"Prenom\tMail", "Jean\tj@e.fr", "Anne\ta@e.fr"}, 3, "",
         S::SEI_ImportImpossible, "Identifiant CAS"},
        {"CAS connu : rien à dire", {"CAS\tNom", "cas-dupont\t"}, 2, "", S::SEI_OK, ""},
        {"CAS inconnu, nom sans login", {"CAS\tNom\tLogin", "cas-x\tBernard\t"}, 2, "", S::SEI_PasDeSolution,
         "Identifiant de connexion"},
    };
    for (const Cas& c : cas) {
        // The view and the stream are new for each case, while the base and the import are shared;
        // the cases stay independent because none of them writes to the base.
        TViewImportSimulationUtilisateurs vue;
        vue.SetViewTable(vueBase->ViewTable());
        TBytesStream flux(Texte(c.lignes));
        vue.SetFichier(&flux, QStringLiteral("essai.txt"));
        // The separator and the number of lines are set before InitSourceImport, and Source() is
        // used after it.
        vue.ViewSourceTxt()->SetSeparateurChamps(u'\t');
        vue.ViewSource()->SetNombreLignesASimuler(-1);
        vue.InitSourceImport(true);
        std::unique_ptr<TCorrespondanceImport> correspondance;
        vue.ViewSource()->Source()->InitialiserCorrespondance(correspondance);
        const QStringList noms = c.lignes.first().split(u'\t');
        for (int32_t i = 0; i < noms.size(); ++i) correspondance->Associer(QString::number(i + 1), import->GetChampParNomRef(noms[i]));
        vue.Simuler(import, correspondance.get());
        QString valeur, message;
        S solution;
        // Fills the last three arguments; solution has no value before this call. The cell's value
        // is not compared.
        vue.GetInfosChamp(QString::fromLatin1(c.colonne), c.rangee, valeur, solution, message);
        EXPECT_EQ(solution, c.solution) << c.nom << " : " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.nom << " : " << message.toStdString();
    }
    // Checked once after all the cases. The CAS identifier prepared at the start was written
    // without the service, so it leaves no note here.
    EXPECT_TRUE(base.Journal.Appels.isEmpty()) << "a dry run writes nothing: " << base.Journal.Appels.join(u',').toStdString();
}

// The correspondence that identifies nobody is reported once, on the first line.
TEST(ImportUtilisateurs, IdentificationImpossibleSignaleeUneFois)
{
    TBaseImportUtilisateursEssai base;
    auto import = CreerImport(base.Services(nullptr));
    // A name with neither login nor CAS identifies nobody. With three data lines, one report per
    // line would show up as three entries.
    TSourceEssai source(Texte({"Prenom\tNom", "Jean\tA", "Anne\tB", "Luc\tC"}), *import);
    QList<QPair<int32_t, QStringList>> signalements;
    import->SetEnSimulation(true);
    import->LancerImport(&source.Source, source.Correspondance.get(),
                         [&](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport*, int32_t ALigne,
                             const QStringList& AChamps) {
                             if (ACode != CodesImportExport::AucunChampDuGroupeAssocie) return;
                             // The CAS field is the sender, although the login is missing too.
                             EXPECT_EQ(ASender, import->ChampCAS());
                             signalements << qMakePair(ALigne, AChamps);
                         });
    import->SetEnSimulation(false);
    // ASSERT and not EXPECT, because the checks below read entry 0.
    ASSERT_EQ(signalements.size(), 1);
    // ALigne counts from 0 here.
    EXPECT_EQ(signalements[0].first, 0) << "the first line";
    // The paths name the fields that could still be associated to identify a user; Nom is not
    // listed, as it already has a column.
    EXPECT_EQ(signalements[0].second, (QStringList{"IDetNOM~CAS", "IDetNOM~IDetNOM~Login"}));
}
