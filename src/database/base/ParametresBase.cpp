/*
 * Joins the bytes of serialised commands, reads named typed values, builds event paths for
 * parameter groups and keeps the snapshots that let a transaction level undo changes to a group. A
 * change starts in AvantModification, which runs the hooks and then stores a snapshot in the open
 * levels that lack one. The snapshot has to be written before the new value is stored, because
 * Rollback simply reads the group back from it. Recording the change is a separate call, forwarded
 * to the persistence link if there is one.
 */
#include "database/base/ParametresBase.h"
#include "core/Format.h"
#include "serialisation/parametres/Parametres.h"

VW_RESOURCESTRING(SNomParametresInconnu, "Nom de paramètres inconnu");

// A first pass measures the selected commands and checks that they touch each other in memory;
// only if they don't are the bytes copied. With commands of 10, 20 and 5 bytes written in a row
// and all selected, the result is a 35-byte view. If the middle one lacks AAction, the third
// starts at offset 30 while suite points at offset 10, so 15 bytes are copied instead.
QByteArray OctetsCommandes(const QList<TypeCommandeSerialisee>& ACommandes, TypeActionCommandeSerialisee AAction)
{
    // bytes of the same allocation (views on raw memory have none) that follow on
    const auto bloc = [](const QByteArray& AOctets) { return const_cast<QByteArray&>(AOctets).data_ptr().d_ptr(); };
    const QByteArray* premiere = nullptr;
    const char* suite = nullptr;
    bool enFile = true;
    qsizetype taille = 0;
    for (const TypeCommandeSerialisee& c : ACommandes) {
        // Empty arrays are passed over because their data pointer lies elsewhere and would break
        // the run for nothing.
        if (!c.Actions.Contient(AAction) || c.Flux.isEmpty()) continue;
        // Adjacent addresses are not enough: the blocks must also be the same non-null allocation,
        // since the view keeps only the first command's block alive.
        if (!premiere) premiere = &c.Flux;
        else if (enFile) enFile = c.Flux.constData() == suite && bloc(c.Flux) && bloc(c.Flux) == bloc(*premiere);
        suite = c.Flux.constData() + c.Flux.size();
        taille += c.Flux.size();
    }
    if (!premiere) return {};
    if (enFile) {
        // data_ptr() does not detach, so the copied pointer still refers to the shared block; only
        // its size is widened to span the whole run.
        QByteArray::DataPointer vue = const_cast<QByteArray*>(premiere)->data_ptr();   // one more reference
        vue.size = taille;
        return QByteArray(std::move(vue));
    }
    QByteArray octets;
    octets.reserve(taille);
    for (const TypeCommandeSerialisee& c : ACommandes)
        if (c.Actions.Contient(AAction)) octets += c.Flux;
    return octets;
}

namespace {

const QString EvenementParametresBase = QStringLiteral("PARAMBASE");

[[noreturn]] void LeverNomInconnu()
{
    const RefPtr<IResultat> erreur(NewObject<TErreur>(LoadResString(SNomParametresInconnu)));
    throw EExceptionLectureFichier(erreur.Get());
}

template <typename I, typename T>
bool TryGetValeur(const TDictionnaireParametres& ADictionnaire, const QString& ANom, T& AValeur)
{
    // An absent name leaves AValeur untouched, and a null parameter stored under the name counts
    // as absent.
    const RefPtr<ICustomParametre> p = ADictionnaire.GetParametre(ANom);
    if (!p) return false;
    AValeur = ParametreComme<I>(p.Get())->GetValeur();
    return true;
}

} // namespace

// ---- TDictionnaireParametres

bool TDictionnaireParametres::TryGetBooleen(const QString& ANom, bool& AValeur) const
{
    return TryGetValeur<IParametreBooleen>(*this, ANom, AValeur);
}

bool TDictionnaireParametres::TryGetInteger(const QString& ANom, int32_t& AValeur) const
{
    return TryGetValeur<IParametreInteger>(*this, ANom, AValeur);
}

bool TDictionnaireParametres::TryGetCardinal(const QString& ANom, uint32_t& AValeur) const
{
    return TryGetValeur<IParametreCardinal>(*this, ANom, AValeur);
}

bool TDictionnaireParametres::GetBooleen(const QString& ANom) const
{
    bool v = false;
    // The initial value of v is never returned, because LeverNomInconnu always throws.
    if (!TryGetBooleen(ANom, v)) LeverNomInconnu();
    return v;
}

int32_t TDictionnaireParametres::GetInteger(const QString& ANom) const
{
    int32_t v = 0;
    if (!TryGetInteger(ANom, v)) LeverNomInconnu();
    return v;
}

uint32_t TDictionnaireParametres::GetCardinal(const QString& ANom) const
{
    uint32_t v = 0;
    if (!TryGetCardinal(ANom, v)) LeverNomInconnu();
    return v;
}

// ---- TPublisherParametresBase

QString TPublisherParametresBase::NomOperation(int32_t AOperation)
{
    static const char* const noms[] = {"NotifGenerique",    "AvantCreation",    "ApresCreation",   "AvantModification",
                                       "ApresModification", "AvantSuppression", "ApresSuppression"};
    // The bound 6 is the last index of noms and must follow the table; 7 gives the text "7".
    if (AOperation < 0 || AOperation > 6) return QString::number(AOperation);
    return QString::fromLatin1(noms[AOperation]);
}

QStringList TPublisherParametresBase::CheminEvenement(TParametresBase* AParametres, int32_t AOperation,
                                                      const QString& ANomParametre)
{
    QStringList chemin{EvenementParametresBase, AParametres->ClassName()};
    // Operation 0 stops at the class name, and ANomParametre is then ignored. Operation 3 with
    // name "X" gives PARAMBASE, the class, AvantModification, X.
    if (AOperation != 0) {
        chemin << NomOperation(AOperation);
        if (!ANomParametre.isEmpty()) chemin << ANomParametre;
    }
    return chemin;
}

void TPublisherParametresBase::NotifierParametreBase(TParametresBase* AParametres, int32_t AOperation,
                                                     const QString& ANomParametre, void* AArg)
{
    Notifier(CheminEvenement(AParametres, AOperation, ANomParametre), AArg);
}

void TPublisherParametresBase::InhiberEvenementsBase()
{
    TPublisherStd::InhiberEvenementsBase();
    ActivationEvenement({EvenementParametresBase}, false);
}

void TPublisherParametresBase::DesinhiberEvenementsBase()
{
    // Undoes InhiberEvenementsBase in reverse order.
    ActivationEvenement({EvenementParametresBase}, true);
    TPublisherStd::DesinhiberEvenementsBase();
}

// ---- TParametresBase

QString TParametresBase::NomInfosRollback(const TParametresBase* AParametres)
{
    // The key holds only the class name, so a level keeps one snapshot per class of group.
    return QStringLiteral("InfoRollback_") + AParametres->ClassName();
}

void TParametresBase::AvantModification()
{
    for (const RefPtr<IHookModificationParametresBase>& h : FHooks) h->AvantModificationParametres();
    // A group that no persisted base bound has no transactions to take part in.
    if (!FBaseTrans) return;
    const QString nom = NomInfosRollback(this);
    // Climbs from the current level to its parents and stops at the first that already has a
    // snapshot. If level 1 has one and a sub-transaction opens, the next change adds one to level
    // 2 only.
    for (RefPtr<ITransactionBase> t = FBaseTrans->GetTransactionCourante(); t && !t->GetInfosSupplementaires(nom);
         t = t->GetTransactionParente()) {
        auto* infos = NewObject<TInfosRollbackParametresBase>(nom, this);
        // The transaction now owns infos, so nothing here frees it.
        t->AjouterInfosSupplementaires({infos});
        infos->SerialiserParametres();
    }
}

bool TParametresBase::ModificationTraiteeLocalement()
{
    // With a link, its PeutModifier decides.
    return !FPersistance || FPersistance->PeutModifier();
}

void TParametresBase::EnregistrerModification(int32_t ANumero, const QList<RefPtr<ICustomParametre>>& AValeurs,
                                              int32_t AHigh, bool AFlag)
{
    // Without a link the change is not recorded anywhere and no error is raised.
    if (FPersistance) FPersistance->EnregistrerModification(this, ANumero, AValeurs, AHigh, AFlag);
}

// ---- TInfosRollbackParametresBase

TInfosRollbackParametresBase::TInfosRollbackParametresBase(const QString& ANom, TParametresBase* AParametres)
    : inherited(ANom), FParametres(AParametres), FFormateur(NewObject<TBinaryFormatter>(QStringConverter::Utf8))
{
}

TInfosRollbackParametresBase::~TInfosRollbackParametresBase()
{
    // Only the formatter is freed; the group belongs to its base.
    FreeObject(FFormateur);
}

void TInfosRollbackParametresBase::SerialiserParametres()
{
    TCustomFormatSerialisation::Serialiser(TFSRollbackTransaction::Classe(), static_cast<IFSElements*>(FParametres),
                                           FFormateur);
}

void TInfosRollbackParametresBase::Rollback(TypeCasSimuRollback)
{
    // Writing left the stream at its end; rewinding also lets the same snapshot be read more than
    // once.
    FFormateur->GetFlux()->SetPosition(0);
    TCustomFormatSerialisation::Deserialiser(TFSRollbackTransaction::Classe(), static_cast<IFSElements*>(FParametres),
                                             FFormateur);
}
