#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/ParametresServicesNTServeurDonnees.h"
#include <gtest/gtest.h>

namespace EssaiParametresServicesNTServeurDonnees {

TEST(ParametresServicesNTServeurDonnees, LibelleDeLInstance)
{
    TBaseUTIEssai b;
    const uint32_t n = b.ServeurDonnees(QStringLiteral("Serveur Lyon"));
    const QString guid = b->XiServeurDonnees()->GetArticle(n).GUID;
    const QString inconnu = TGUID::Creer().ToString();
    RefPtr<IGestionBaseUtilisateurs> avecBase(NewObject<TGestionBaseUtilisateursEssai>(b.Base.get()));
    RefPtr<IGestionBaseUtilisateurs> sansBase(NewObject<TGestionBaseUtilisateursEssai>(nullptr));
    struct TCas
    {
        IGestionBaseUtilisateurs* Gestion;
        QString Libelle;
        QString Guid;
        QString Attendu;
    };
    const TCas cas[] = {
        {avecBase.Get(), QStringLiteral("Donné"), guid, QStringLiteral("Serveur Lyon")},
        {avecBase.Get(), QString(), guid, QStringLiteral("Serveur Lyon")},
        {nullptr, QStringLiteral("Donné"), guid, QStringLiteral("Donné")},
        {sansBase.Get(), QString(), guid, guid},
        {avecBase.Get(), QStringLiteral("Donné"), inconnu, QStringLiteral("Donné")},
        {avecBase.Get(), QString(), inconnu, inconnu},
    };
    for (const TCas& c : cas) {
        RefPtr<TParametresServicesNTServeurDonnees> p(NewObject<TParametresServicesNTServeurDonnees>(c.Gestion, c.Libelle, nullptr, c.Guid));
        EXPECT_EQ(p->LibelleInstance(), c.Attendu) << c.Libelle.toStdString() << " " << c.Guid.toStdString();
    }
}

} // namespace EssaiParametresServicesNTServeurDonnees
