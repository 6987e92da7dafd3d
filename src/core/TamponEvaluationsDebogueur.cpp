/*
 * Keeps texts in one process-wide table under rising numeric keys, so each can be fetched back
 * later. A single mutex guards the table, which is created on first use and registers the class
 * for finalization at that moment. Once Finaliser has run, storing a non-empty text or asking for
 * a non-zero key raises.
 */
#include "core/TamponEvaluationsDebogueur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include <QHash>
#include <QMutex>

VW_RESOURCESTRING(STamponEvaluationsDetruit, "Le tampon d'évaluations a déjà été détruit.");
VW_RESOURCESTRING(SEvaluationHorsLimites, "Argument hors limites");

namespace {

struct TTampon
{
    QHash<uint32_t, QString> Textes;
    // Starts at 1 because key 0 stands for the empty text.
    uint32_t Suivante = 1;
};

QMutex GVerrou;
TTampon* GTampon = nullptr;
bool GDetruit = false;

// Under the lock.
TTampon& Tampon()
{
    if (GDetruit) throw Exception(LoadResString(STamponEvaluationsDetruit));
    if (!GTampon) {
        GTampon = new TTampon();
        TClasseFinalisable::Enregistrer<TTamponEvaluationsDebogueur>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return *GTampon;
}

} // namespace

uint32_t TTamponEvaluationsDebogueur::AjouterEvaluation(const QString& AEvaluation)
{
    if (AEvaluation.isEmpty()) return 0;
    const QMutexLocker verrou(&GVerrou);
    TTampon& t = Tampon();
    const uint32_t cle = t.Suivante++;
    t.Textes.insert(cle, AEvaluation);
    return cle;
}

QString TTamponEvaluationsDebogueur::GetEvaluation(uint32_t AIndice)
{
    if (AIndice == 0) return {};
    const QMutexLocker verrou(&GVerrou);
    const TTampon& t = Tampon();
    const auto it = t.Textes.constFind(AIndice);
    if (it == t.Textes.cend()) throw EArgumentOutOfRangeException(LoadResString(SEvaluationHorsLimites));
    QString copie = *it;
    // Gives the caller characters of its own, sharing nothing with the table after the lock is
    // released.
    copie.detach();
    return copie;
}

uint32_t TTamponEvaluationsDebogueur::TailleEvaluation(uint32_t AIndice)
{
    const QString texte = GetEvaluation(AIndice);
    // For l'été: 5 characters, 1 inner quote to double and 2 outer quotes make 8.
    return uint32_t(texte.size() + texte.count(u'\'') + 2);
}

void TTamponEvaluationsDebogueur::Finaliser()
{
    const QMutexLocker verrou(&GVerrou);
    delete std::exchange(GTampon, nullptr);
    GDetruit = true;
}
