/*
 * Checks the texts a service is installed with, the passing of notifications to a companion, and
 * the detection of the service switch. The multi-server cases build a small descendant from a
 * table of versions and names, then split the resulting command line again to prove that the name
 * survives quoting. The single-service case goes through the interface, first without a companion
 * and then with one that records its calls. The switch case replaces the process-wide command line
 * and has to put it back.
 */
#include "application/ParametresServicesNTMultiServeur.h"
#include "core/system/LigneDeCommande.h"
#include "platform/ServiceManager.h"
#include <gtest/gtest.h>

namespace EssaiParametresServiceNT {

class TParametresEssai : public TParametresServicesNTMultiServeur
{
    VW_CLASS(TParametresEssai, TParametresServicesNTMultiServeur)
public:
    using inherited::inherited;
    // The base leaves this pure virtual; the fixed label lets the expected titles be written out
    // in full.
    QString LibelleInstance() override { return QStringLiteral("Lycée Sud"); }
};

class TCompagnonEssai : public TAvecInterfaces<TObjetInterfacable, ICompagnonParametresServicesNT>
{
    VW_CLASS(TCompagnonEssai, TObjetInterfacable)
public:
    TCompagnonEssai() : inherited(true) {}
    // Number and text are joined without a separator, so event 7 with "installé" is recorded as
    // "7installé"; the object is ignored.
    void Notifier(int32_t AEvenement, const QString& ATexte, IInterface*) override { Recu << QString::number(AEvenement) + ATexte; }
    QStringList Recu;
};

// The version is the one thing that varies between callers; nothing else given here appears in the
// identifiers or titles checked below.
RefPtr<IInformationApplication> Information(const TypeVersion& AVersion)
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Serveur"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees, AVersion,
        TypePlateforme{}, TypePaysDistribution{}, SourceEnvironnement::Aucune));
}

TEST(ParametresServicesNTMultiServeur, IdentifierParametersAndTitleComeFromTheNameAndTheVersion)
{
    // 8B32B06B: the checksum of "Planning A" (UTF-16 little-endian, the old CRC-32)
    struct Cas
    {
        TypeVersion Version;
        QString Nom;
        QString Identifiant;
        QString Parametres;
        QString Titre;
    };
    // The first two rows share a name and differ in version, so the checksum stays and the digits
    // move from 20241 to 20250. The four-number version shows that its last two numbers are left
    // out.
    const Cas cas[] = {
        {TypeVersion{2024, 1}, QStringLiteral("Planning A"), QStringLiteral("P20241Service8B32B06B"),
         QStringLiteral(" -Serveur \"Planning A\""), QStringLiteral("Serveur MD 20241 Lycée Sud (8B32B06B)")},
        {TypeVersion{2025, 0, 3, 7}, QStringLiteral("Planning A"), QStringLiteral("P20250Service8B32B06B"),
         QStringLiteral(" -Serveur \"Planning A\""), QStringLiteral("Serveur MD 20250 Lycée Sud (8B32B06B)")},
        // a name that holds quotes or backslashes reaches the service manager's words whole
        {TypeVersion{2024, 1}, QStringLiteral("a \"b\" \\c"), {}, QStringLiteral(" -Serveur \"a \\\"b\\\" \\\\c\""), {}},
    };
    for (const Cas& c : cas) {
        // The temporary returned by Information lasts to the end of this statement; after that the
        // parameters' own reference keeps it alive.
        const RefPtr<TParametresEssai> p(NewObject<TParametresEssai>(Information(c.Version).Get(), nullptr, c.Nom, QStringLiteral("P"),
                                                                    QStringLiteral("Serveur MD"), QStringLiteral("Serveur."),
                                                                    QStringLiteral("/opt/velloria/bin/serveur")));
        // An empty expected text means "not checked in this row", not "expected to be empty".
        if (!c.Identifiant.isEmpty()) {
            EXPECT_EQ(p->GetIdentifiant(), c.Identifiant);
        }
        EXPECT_EQ(p->GetParametresLigneDeCommande(), c.Parametres);
        if (!c.Titre.isEmpty()) {
            EXPECT_EQ(p->GetTitre(), c.Titre);
        }
        // Exactly two words must come back: the leading space adds no empty word, and the escaped
        // quotes do not split the name.
        EXPECT_EQ(SplitCommandLine(p->GetParametresLigneDeCommande()), (QStringList{QStringLiteral("-Serveur"), c.Nom}));
        EXPECT_EQ(p->GetDescription(), QStringLiteral("Serveur."));
        EXPECT_EQ(p->GetExecutable(), QStringLiteral("/opt/velloria/bin/serveur"));
    }
    // renaming a server changes its service
    const RefPtr<TParametresEssai> b(NewObject<TParametresEssai>(Information(TypeVersion{2024, 1}).Get(), nullptr,
                                                                QStringLiteral("Planning B"), QStringLiteral("P"), QString(),
                                                                QString(), QString()));
    // Prefix and version match the first row, so the checksum of the name is what makes the
    // difference.
    EXPECT_NE(b->GetIdentifiant(), QStringLiteral("P20241Service8B32B06B"));
}

TEST(ParametresServiceNTStd, OnlyAnIdentifierLeavesTheRestEmpty)
{
    const RefPtr<TParametresServiceNTStd> p(NewObject<TParametresServiceNTStd>(nullptr, QStringLiteral("Ident")));
    RefPtr<IParametresServicesNT> i(p.Get());
    EXPECT_EQ(i->GetIdentifiant(), QStringLiteral("Ident"));
    // The title is empty because its constructor argument defaults to an empty string, like those
    // of the other three.
    for (const QString& t : {i->GetTitre(), i->GetDescription(), i->GetExecutable(), i->GetParametresLigneDeCommande()})
        EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(i->GetDependances().isEmpty());
    EXPECT_TRUE(i->GetLogin().FValeurChiffree.isEmpty());
    i->Notifier(1, QStringLiteral("rien"), nullptr);   // no companion: nothing

    const RefPtr<TCompagnonEssai> compagnon(NewObject<TCompagnonEssai>());
    const RefPtr<TParametresServiceNTStd> avec(NewObject<TParametresServiceNTStd>(compagnon.Get(), QStringLiteral("I"),
                                                                                 QStringLiteral("Titre")));
    avec->Notifier(7, QStringLiteral("installé"), nullptr);
    EXPECT_EQ(compagnon->Recu, QStringList{QStringLiteral("7installé")});
    EXPECT_EQ(avec->GetTitre(), QStringLiteral("Titre"));
}

TEST(SingletonServiceNTVelloria, TheSvcSwitchInAnyCaseTellsAServiceRuns)
{
    // The command line is shared by the whole process. The EXPECT below does not leave the
    // function when it fails, so the restoring line at the end is still reached.
    const QStringList avant = TLigneDeCommande::Parametres();
    // The first word stands for the program and is not examined. The refused rows cover a missing
    // prefix and a longer word. EstLance has no rule of its own for "--", so the last row rests on
    // what TLigneDeCommande counts as parameters.
    const std::pair<QStringList, bool> cas[] = {
        {{QStringLiteral("serveur"), QStringLiteral("/SVC")}, true},
        {{QStringLiteral("serveur"), QStringLiteral("-Serveur"), QStringLiteral("A"), QStringLiteral("-svc")}, true},
        {{QStringLiteral("serveur"), QStringLiteral("-Svc")}, true},
        {{QStringLiteral("serveur")}, false},
        {{QStringLiteral("serveur"), QStringLiteral("svc")}, false},
        {{QStringLiteral("serveur"), QStringLiteral("-svcx")}, false},
        {{QStringLiteral("serveur"), QStringLiteral("--"), QStringLiteral("-svc")}, false},
    };
    for (const auto& [ligne, lance] : cas) {
        TLigneDeCommande::DefinirParametres(ligne);
        // The joined words name the failing row, which the two booleans alone would not.
        EXPECT_EQ(TSingletonServiceNTVelloria::EstLance(), lance) << ligne.join(u' ').toStdString();
    }
    TLigneDeCommande::DefinirParametres(avant);
}

} // namespace EssaiParametresServiceNT
