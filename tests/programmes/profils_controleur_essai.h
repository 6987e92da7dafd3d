// The test controller's user profiles: the groups' service over the base handed on TCP (every
// call goes through the script first, so that a rule may fail it, and to the journal), the
// fixture's "profil" lines, and "<folder>/<name>.profils", rewritten after each call: one line a
// profile in name order, "<name>|<kind>|<the 32 bytes of its rights in hex>|<disconnection 0/1>|<delay s>".
#pragma once
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/ServiceGroupeUtilisateursEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

class TProfilsControleurEssai
{
public:
    TProfilsControleurEssai(TBaseXiUTI* ATables, IInterlocuteur* AInterlocuteur, const QString& AJournal)
        : FTables(ATables), FJournal(AJournal)
    {
        FService = NewObject<TServiceGroupeUtilisateursTables>(AInterlocuteur->GetListeProxies(), &FAppels, ATables);
        FService->AvantAppel = [](const QString& AMethode, const QStringList& AArguments) {
            ScriptServeurEssai().Recevoir(QStringLiteral("IServiceGroupeUtilisateurs"), AMethode, AArguments);
        };
        FService->ApresAppel = [this] { Noter(); };
        Noter();
    }

    // "profil <name> <admin|modif|restreint|consult> [+N|-N...]": a profile with the default
    // rights of its kind, member N added or taken away; False for another line.
    static bool LireLigne(TBaseXiUTI* ATables, const QStringList& AMots)
    {
        if (AMots.value(0) != QLatin1String("profil") || AMots.size() < 3) return false;
        const QString genre = AMots[2];
        TypeGenreAutorisation a;
        if (genre == QLatin1String("admin")) a = TypeGenreAutorisation::GA_Admin;
        else if (genre == QLatin1String("modif")) a = TypeGenreAutorisation::GA_Modif;
        else if (genre == QLatin1String("restreint")) a = TypeGenreAutorisation::GA_ModifRestreinte;
        else if (genre == QLatin1String("consult")) a = TypeGenreAutorisation::GA_Consult;
        else return false;
        TypeEnsembleDroits droits = DroitsFonctionnelsAdminParDefaut(uint8_t(a));
        for (int i = 3; i < AMots.size(); ++i) {
            bool ok = false;
            const int32_t m = AMots[i].mid(1).toInt(&ok);
            if (!ok || m < 0 || m > 255) return false;
            if (AMots[i].startsWith(u'+')) droits.Inclure(m);
            else if (AMots[i].startsWith(u'-')) droits.Exclure(m);
            else return false;
        }
        TXiGroupeUtilisateurs* t = ATables->XiGroupeUtilisateurs();
        TypeGroupeUtilisateurs g{};
        t->ValeursParDefaut(g);
        g.Nom = AMots[1];
        g.Autorisations = a;
        g.Droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(droits);
        return t->CreerAvecControle(g) != 0;
    }

private:
    void Noter()
    {
        TXiGroupeUtilisateurs* t = FTables->XiGroupeUtilisateurs();
        std::vector<TypeGroupeUtilisateurs> profils;
        for (uint32_t n : t->GetNumerosArticles()) profils.push_back(t->GetArticle(n));
        std::sort(profils.begin(), profils.end(), [](const auto& A, const auto& B) { return A.Nom < B.Nom; });
        QStringList l;
        for (const TypeGroupeUtilisateurs& g : profils) {
            QByteArray droits = g.Droits[size_t(TypeGenreClientMetier::GCM_OKT)];
            droits.resize(32, '\0');
            l << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(g.Nom, NomValeur(g.Autorisations), QString::fromLatin1(droits.toHex()))
                     .arg(g.DeconnexionAuto ? 1 : 0)
                     .arg(g.DelaiDeconnexion);
        }
        // replaced whole, so that a reader never sees half of it
        const QString provisoire = FJournal + QStringLiteral(".tmp");
        QFile f(provisoire);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        f.write((l.join(u'\n') + u'\n').toUtf8());
        f.close();
        std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(FJournal).constData());
    }

    TBaseXiUTI* FTables;
    QString FJournal;
    TJournalServicesFactices FAppels;
    RefPtr<TServiceGroupeUtilisateursTables> FService;
};
