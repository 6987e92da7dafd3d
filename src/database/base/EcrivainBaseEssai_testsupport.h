#pragma once
// The base of the kill tests: a transactional base in a file, whose controller is the program's,
// and whose transaction k creates the groups "T<k> <i>". The writer program commits
// transactions of 10, 10 000 and 60 000 commands into it; the test reads what a kill left.
#include "database/base/NetBaseTransEssai_testsupport.h"
#include <QMap>

namespace EcrivainBaseEssai {

inline constexpr int32_t TaillesTransactions[] = {10, 10000, 60000};

// The base, opened read-write (created when the file is missing), its controller set.
struct TBaseEcrite
{
    RefPtr<TInstanciateurTransEssai> Instanciateur;
    std::unique_ptr<TBaseTransInstanciee> Monde;
    RefPtr<TControleurCommandesFichier> Controleur;

    explicit TBaseEcrite(const QString& AChemin, bool ACreer)
    {
        Instanciateur = NewObject<TInstanciateurTransEssai>();
        Instanciateur->AvecArticlesInitiaux = false;
        Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
        if (ACreer) {
            Monde->Base()->CreerEtOuvrir(AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        } else {
            RefPtr<IResultat> r;
            Monde->Base()->LireBaseDepuisFichiers(r, AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
        }
        Controleur = NewObject<TControleurCommandesFichier>(Monde->Base());
        Monde->Base()->SetControleur(Controleur.Get(), nullptr);
        Monde->Base()->SetVerrouillee(true);
    }
    ~TBaseEcrite()
    {
        Monde->Base()->SetControleur(nullptr, nullptr);
        Monde.reset();
    }
    // Transaction AK: ANombre groups "T<AK> <i>", committed.
    void Commettre(int32_t AK, int32_t ANombre)
    {
        const RefPtr<ITransactionBase> t = Monde->Base()->DebuterTransaction(false);
        for (int32_t i = 0; i < ANombre; ++i) Monde->Tables()->Groupe(QStringLiteral("T%1 %2").arg(AK).arg(i));
        t->Commit();
    }
    // The number of groups of each transaction found.
    QMap<int32_t, int32_t> Transactions() const
    {
        QMap<int32_t, int32_t> n;
        TXiGroupesBaseEssai* g = Monde->Tables()->Groupes;
        for (const uint32_t num : g->GetNumerosArticles()) {
            TypeGroupeEssai a;
            g->TryGetArticle(num, a);
            ++n[a.Nom.section(QLatin1Char(' '), 0, 0).mid(1).toInt()];
        }
        return n;
    }
};

} // namespace EcrivainBaseEssai
