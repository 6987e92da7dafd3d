// A whole import: a 200-line file into a table of a base, with mandatory rules, rejects and the
// report, run twice (the second run finds every person and only updates).
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ImportAvecRapport.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include "database/Xi.h"
#include "database/base/BaseXiAvecSession.h"
#include <QSet>
#include <gtest/gtest.h>

// Runs a semicolon-separated text import against a small two-table base and checks the rejects,
// the stored records and the final report. Fields read each line, then ValiderTuple refuses it,
// skips it or queues it in memory. ValiderEtTransfererImport later compares the queue with the
// tables and creates or updates records. The queue and the set of seen logins are the state these
// steps share, and InitialiserImport must empty both before a run. The same import object and base
// serve both passes, so the second starts from what the first stored.
struct TypePersonneImportEssai
{
    uint32_t Ident = 0;
    QString Login;
    QString Nom;
    int32_t Age = 0;
    QString Email;
    QString Telephone;
};
VW_RECORD(TypePersonneImportEssai, Ident, Login, Nom, Age, Email, Telephone)

struct TypeFamilleImportEssai
{
    uint32_t Ident = 0;
    // Holds family and subfamily joined by a slash. This joined text is what the import compares
    // to tell whether a family exists already.
    QString Nom;
};
VW_RECORD(TypeFamilleImportEssai, Ident, Nom)

class TXiPersonnesImportEssai : public TXiClientServeur<TypePersonneImportEssai>
{
    VW_CLASS(TXiPersonnesImportEssai, TXiClientServeur_)
};

class TXiFamillesImportEssai : public TXiClientServeur<TypeFamilleImportEssai>
{
    VW_CLASS(TXiFamillesImportEssai, TXiClientServeur_)
};

class TBaseImportEssai : public TBaseXiAvecSession
{
    VW_CLASS(TBaseImportEssai, TBaseXiAvecSession)
public:
    TBaseImportEssai() : inherited(3, nullptr, nullptr) {}
    void CreerTables() override
    {
        Personnes = NewObject<TXiPersonnesImportEssai>();
        AjouterTable(Personnes);
        Familles = NewObject<TXiFamillesImportEssai>();
        AjouterTable(Familles);
    }
    // Both pointers stay null until CreerTables has run, so nothing may read the tables before
    // that.
    TXiPersonnesImportEssai* Personnes = nullptr;
    TXiFamillesImportEssai* Familles = nullptr;
};

namespace {

VW_RESOURCESTRING(SEssaiPersonneCreee, "Une personne a été créée");
VW_RESOURCESTRING(SEssaiPersonnesCreees, "%d personnes ont été créées");
VW_RESOURCESTRING(SEssaiPersonneModifiee, "Une personne a été modifiée");
VW_RESOURCESTRING(SEssaiPersonnesModifiees, "%d personnes ont été modifiées");
VW_RESOURCESTRING(SEssaiFamilleImportCreee, "Une famille a été créée");
VW_RESOURCESTRING(SEssaiFamillesImportCreees, "%d familles ont été créées");

class TChampFamillesEssai : public TChampImportFamille
{
    VW_CLASS(TChampFamillesEssai, TChampImportFamille)
public:
    using inherited::inherited;
    // Gathers the items instead of writing families at once. Writing waits for
    // ValiderEtTransfererImport, so a line that is refused or a simulated run leaves no family
    // behind.
    void CreerEtAssocierUneFamille(const QString& AItem, int32_t) override { Items << AItem; }
    QStringList Items;
};

// Login (mandatory), Nom, Age (0 to 120), Contact (a mandatory any-one group: Email, Telephone),
// Familles. The name "ignorer" is skipped; a login seen earlier in the run is refused.
class TImportPersonnesEssai : public TImportAvecRapport
{
    VW_CLASS(TImportPersonnesEssai, TImportAvecRapport)
public:
    // The base is kept a second time under its own type, because the transfer step needs its
    // Personnes and Familles tables.
    TImportPersonnesEssai(TBaseImportEssai* ABase) : inherited(ABase, TypeContexteImportExport()), FBaseEssai(ABase) {}

    void DeclarerChamps() override
    {
        Login = new TChampImportString(QStringLiteral("Login"), true, 20);
        Nom = new TChampImportString(QStringLiteral("Nom"), false, 40);
        // The bounds are 0 and 120 and the last argument is the default. A value outside them does
        // not reject the line: 200 is stored as 0.
        Age = new TChampImportInteger(QStringLiteral("Age"), false, 0, 120, 0);
        Email = new TChampImportString(QStringLiteral("Email"), false);
        Telephone = new TChampImportString(QStringLiteral("Telephone"), false);
        Familles = new TChampFamillesEssai(QStringLiteral("Familles"), false, 30, 30);
        AjouterChamp(Login);
        AjouterChamp(Nom);
        AjouterChamp(Age);
        // Email and Telephone are each optional and are not passed to AjouterChamp themselves;
        // they join the import through this group. They can still be found by name, which the
        // column mapping of the test relies on.
        AjouterChamp(TChampImportExport::CreateComposite<TChampImportExport>(QStringLiteral("Contact"), true, {Email, Telephone}));
        AjouterChamp(Familles);
        // Each entity gets a singular and a plural text for creation, then for modification.
        // Families have no modification texts because the transfer creates them but does not
        // update them. The keys must match the names given to AjouterCreationEntite and
        // AjouterModificationEntite.
        InitialiserTexteRapport({{QStringLiteral("Personne"), SEssaiPersonneCreee, SEssaiPersonnesCreees, SEssaiPersonneModifiee,
                                  SEssaiPersonnesModifiees},
                                 {QStringLiteral("Famille"), SEssaiFamilleImportCreee, SEssaiFamillesImportCreees, std::nullopt,
                                  std::nullopt}});
    }
    void InitialiserImport(TCorrespondanceImport* ACorrespondance) override
    {
        inherited::InitialiserImport(ACorrespondance);
        // Without these two resets a second run on the same object would replay the old queue and
        // refuse the logins of the first run as duplicates.
        FEnAttente.clear();
        FLogins.clear();
    }
    bool ValiderTuple(int32_t, TCorrespondanceImport*, const TypeHandlerImportExport&) override
    {
        // Lower case makes the comparison ignore case, so "DUP" after "dup" is refused. The login
        // is recorded before the skip test below, so a skipped line also reserves its login.
        if (FLogins.contains(Login->Val().toLower())) return false;
        FLogins.insert(Login->Val().toLower());
        if (Nom->Val() == QStringLiteral("ignorer")) {
            // Returning true keeps a skipped line among the valid ones. It is counted as ignored
            // and is not queued, so it reaches neither table.
            ++FNbLigneIgnoree;
            return true;
        }
        // The field object is reused from line to line and its override appends, so without this
        // the items of earlier lines would be attached to the current person.
        Familles->Items.clear();
        Familles->CreerEtAssocierFamilles(0);
        // Values are copied out because the fields will hold the next line by the time the
        // transfer runs. Ident stays 0 until a stored person is matched.
        FEnAttente.push_back({TypePersonneImportEssai{0, Login->Val(), Nom->Val(), Age->Val(), Email->Val(), Telephone->Val()},
                              Familles->Items});
        return true;
    }
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override
    {
        // A simulation stops here, after all lines have been validated and before anything is
        // written or counted as created.
        if (FEnSimulation) return;
        QHash<QString, uint32_t> parLogin;
        // Keys are lowered as in ValiderTuple. The map is not updated when a person is created
        // below, which is sound because ValiderTuple lets a login into the queue once per run.
        for (uint32_t n : FBaseEssai->Personnes->Numeros()) parLogin.insert(FBaseEssai->Personnes->Valeurs(n).Login.toLower(), n);
        QSet<QString> familles;
        for (uint32_t n : FBaseEssai->Familles->Numeros()) familles.insert(FBaseEssai->Familles->Valeurs(n).Nom);
        for (auto& [personne, items] : FEnAttente) {
            const auto i = parLogin.constFind(personne.Login.toLower());
            if (i == parLogin.constEnd()) {
                FBaseEssai->Personnes->CreerAvecControle(personne);
                AjouterCreationEntite(QStringLiteral("Personne"), true, 1);
            } else {
                TypePersonneImportEssai stockee = FBaseEssai->Personnes->GetArticle(*i);
                // Name and age alone decide whether to update. A different email or telephone does
                // not trigger a write, but both are written along with the rest once one does
                // happen.
                bool change = TImport::ChainesImportDifferentes(personne.Nom, stockee.Nom);
                change = change || personne.Age != stockee.Age;
                if (change) {
                    // The queued record still has Ident 0; it takes the stored one so that the
                    // update keeps the person's identity.
                    personne.Ident = stockee.Ident;
                    FBaseEssai->Personnes->ModifierAvecControle(*i, personne);
                    AjouterModificationEntite(QStringLiteral("Personne"), true, 1);
                }
            }
            for (const QString& f : items) {
                QString famille, sousFamille;
                TChampImportFamille::DecouperItem(f, famille, sousFamille);
                const QString nom = famille + u'/' + sousFamille;
                if (familles.contains(nom)) continue;
                // Unlike logins, the same family comes back on many lines, so the set must grow as
                // families are created. "<Classe> 6eA" appears on every third line yet gives one
                // record.
                familles.insert(nom);
                TypeFamilleImportEssai fam{0, nom};
                FBaseEssai->Familles->CreerAvecControle(fam);
                // Persons are counted with true and families with false; in the expected report,
                // families come under the separate heading for other data.
                AjouterCreationEntite(QStringLiteral("Famille"), false, 1);
            }
        }
    }

    TChampImportString* Login = nullptr;
    TChampImportString* Nom = nullptr;
    TChampImportInteger* Age = nullptr;
    TChampImportString* Email = nullptr;
    TChampImportString* Telephone = nullptr;
    TChampFamillesEssai* Familles = nullptr;

private:
    TBaseImportEssai* FBaseEssai;
    std::vector<std::pair<TypePersonneImportEssai, QStringList>> FEnAttente;
    QSet<QString> FLogins;
};

// Line i (1 to 200): every 20th has no login (21), every 25th otherwise no contact (31), 8
// repeats the login of 7 (32), 33 and 66 are skipped; ages of 200 are corrected to the default.
QByteArray Fichier(bool ASecondePasse)
{
    QString texte = QStringLiteral("Login;Nom;Age;Email;Telephone;Familles\r\n");
    for (int32_t i = 1; i <= 200; ++i) {
        QString login = i % 20 == 0 ? QString() : QStringLiteral("u%1").arg(i, 3, 10, QChar(u'0'));
        if (i == 7 || i == 8) login = QStringLiteral("dup");
        QString nom = QStringLiteral("Élève %1").arg(i);
        if (i == 33 || i == 66) nom = QStringLiteral("ignorer");
        else if (ASecondePasse && i % 10 == 3) nom += QStringLiteral(" (modifié)");
        const QString age = i % 50 == 1 ? QStringLiteral("200") : QString::number(20 + i % 30);
        QString email = i % 2 == 0 ? login + QStringLiteral("@ecole.fr") : QString();
        QString telephone = i % 2 == 1 ? QStringLiteral("0102030405") : QString();
        if (i % 25 == 0) email = telephone = QString();
        const QString familles = i % 3 == 0   ? QStringLiteral("<Classe> 6eA")
                                 : i % 3 == 1 ? QStringLiteral("\"<Classe> 5eB,Latin\"")
                                              : QString();
        texte += QStringList({login, nom, age, email, telephone, familles}).join(u';') + QStringLiteral("\r\n");
    }
    return TEncoding::ANSI()->GetBytes(texte);
}

} // namespace

TEST(ImportTableBase, DeuxCentsLignesDeuxFois)
{
    std::unique_ptr<TBaseImportEssai, FreeObjectDeleter> base(NewObject<TBaseImportEssai>());
    // Declared after the base, so it is destroyed first: it holds a plain pointer to the base.
    std::unique_ptr<TImportPersonnesEssai, FreeObjectDeleter> import(NewObject<TImportPersonnesEssai>(base.get()));

    const auto passe = [&](bool ASeconde, int32_t& AValides, QMap<int32_t, int32_t>& ARejets) {
        TOptionsFormatImportExport options;
        // The source reads through a pointer to this stream, so the stream must be declared first
        // and outlive it.
        TBytesStream flux(Fichier(ASeconde));
        TSourceImportTxt source(&flux, u';', 1, &options);
        std::unique_ptr<TCorrespondanceImport> c;
        source.InitialiserCorrespondance(c);
        EXPECT_EQ(source.ChampsSource().size(), 6);
        const QStringList champs = {"Login", "Nom", "Age", "Email", "Telephone", "Familles"};
        // Source columns are named by their position starting at 1, so "1" is Login and "6" is
        // Familles.
        for (int32_t i = 0; i < champs.size(); ++i)
            c->Associer(QString::number(i + 1), import->GetChampParNomRef(champs[i]));
        EXPECT_TRUE(import->ValiderCorrespondance(c.get(), {}));
        import->PreparerImport(&source);
        AValides = import->LancerImport(&source, c.get(),
                                        [&](TypeCodeValidationImportExport ACode, TObject*, const EExceptionImportExport*,
                                            int32_t ATuple, const QStringList&) {
                                            // Codes up to 20 are not treated as rejects. The map
                                            // keeps one entry per line number, so its size is a
                                            // number of lines, not of messages. The heading is not
                                            // numbered: key 8 is the line built with i = 8.
                                            if (ACode > 20) ARejets.insert(ATuple, ACode);
                                        });
        import->SetNbLignesErreurs(int32_t(ARejets.size()));
    };

    int32_t valides = 0;
    QMap<int32_t, int32_t> rejets;
    passe(false, valides, rejets);
    // 200 lines less 10 without a login, 6 without a contact and 1 repeated login leave 183. The
    // two skipped lines are included, hence 181 persons created.
    EXPECT_EQ(valides, 183);
    QMap<int32_t, int32_t> attendus;
    for (int32_t i = 20; i <= 200; i += 20) attendus.insert(i, 21);
    for (int32_t i : {25, 50, 75, 125, 150, 175}) attendus.insert(i, 31);
    attendus.insert(8, 32);
    EXPECT_EQ(rejets, attendus);
    // Far below the 17 rejects collected by the callback, a total handed to the import separately
    // through SetNbLignesErreurs.
    EXPECT_EQ(import->NbLignesEnEchec(), 1);
    EXPECT_EQ(import->RecupererRapportFinal(),
              QStringLiteral("\r\n- 181 personnes ont été créées\r\n\r\nAutre donnée créée ou modifiée\r\n\r\n- 3 familles ont été "
                             "créées\r\n\r\n2 lignes ont été ignorées\r\n\r\n17 lignes n'ont pas été traitées correctement"));
    EXPECT_EQ(TCustomXi::NombreArticles(base->Personnes), 181);
    EXPECT_EQ(TCustomXi::NombreArticles(base->Familles), 3);
    const auto personne = [&](const QString& ALogin) {
        // The match is exact, case included. An unknown login gives a default record, with an
        // empty name and age 0, not a failure.
        for (uint32_t n : base->Personnes->Numeros())
            if (base->Personnes->Valeurs(n).Login == ALogin) return base->Personnes->Valeurs(n);
        return TypePersonneImportEssai();
    };
    EXPECT_EQ(personne(QStringLiteral("u051")).Age, 0) << "out of bounds: the default";
    EXPECT_EQ(personne(QStringLiteral("u052")).Age, 42);
    EXPECT_EQ(personne(QStringLiteral("u013")).Nom, QStringLiteral("Élève 13"));
    EXPECT_EQ(personne(QStringLiteral("dup")).Nom, QStringLiteral("Élève 7"));

    // A pass adds to this map without emptying it, so leftovers from the first pass would hide
    // rejects missing from the second.
    rejets.clear();
    passe(true, valides, rejets);
    EXPECT_EQ(valides, 183);
    EXPECT_EQ(rejets, attendus);
    EXPECT_EQ(import->RecupererRapportFinal(),
              QStringLiteral("\r\n- 19 personnes ont été modifiées\r\n\r\n2 lignes ont été ignorées\r\n\r\n17 lignes n'ont pas "
                             "été traitées correctement"));
    EXPECT_EQ(TCustomXi::NombreArticles(base->Personnes), 181);
    EXPECT_EQ(personne(QStringLiteral("u013")).Nom, QStringLiteral("Élève 13 (modifié)"));
}
