/*
 * Links the parameter sets of a base to its persistence. Each wrapper registers itself with its
 * parameter set, passes the changes made there to the base for recording, and answers the set's
 * questions about the base's state. The wrappers are held by name in a dictionary, through which a
 * recorded change finds its set again when the command is executed. Notification commands take a
 * similar path but are delivered to the base's interlocutor instead.
 */
#include "database/base/NetParametresBase.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SNomParametresBaseIncorrect, "Nom de paramètres de base incorrect (décalage ?)");
VW_RESOURCESTRING(SParametresBaseEnDouble, "Paramètres de base %s déjà présents");
VW_RESOURCESTRING(STranstypageInvalide, "Transtypage incorrect : %s");

const QString TNetDonneeParametresBase::NomDonnee = QStringLiteral("PARAMBASE");
const QString TNetDonneeNotification::NomDonnee = QStringLiteral("NOTIFICATIONS");

// ---- TNetParametresBase

TNetParametresBase::TNetParametresBase(TNetBase* ANetBase, const QString& ANom, TParametresBase* AParametres)
    : inherited(false), FNom(ANom), FNetBase(ANetBase), FParametres(AParametres),
      FConvertisseurs(ANetBase ? ANetBase->Convertisseurs() : nullptr)
{
    // An unlinked wrapper leaves the parameter set as it is, so a copy of a base does not take
    // over the links of the base it shares the set with.
    if (!Lie()) return;
    FParametres->SetPersistance(this);
    FParametres->SetBaseTrans(Interroger<IBaseTrans>(static_cast<IInfosNetBase*>(FNetBase)).Get());
}

TNetParametresBase::~TNetParametresBase() = default;

bool TNetParametresBase::BeforeDestruction()
{
    if (!Lie()) return inherited::BeforeDestruction();
    // Each link is cut only if it still points here: another wrapper may have registered on the
    // same set since, and its link must survive this destruction.
    if (FParametres->GetPersistance() == static_cast<IPersistanceParametresBase*>(this)) FParametres->SetPersistance(nullptr);
    if (FParametres->GetBaseTrans() == dynamic_cast<IBaseTrans*>(FNetBase))
        FParametres->SetBaseTrans(nullptr);
    return inherited::BeforeDestruction();
}

// Without a base the wrapper still counts as linked; only a missing parameter set or a base opened
// as a copy prevents it.
bool TNetParametresBase::Lie() const
{
    return FParametres && (!FNetBase || (FNetBase->GetOptions() & TNetBase::OptionCopie) == 0);
}

// Only the name is written, not the values. It serves as a marker that Deserialiser checks.
void TNetParametresBase::Serialiser(IFormatter* AFormateur)
{
    AFormateur->EcrireString(FNom);
}

void TNetParametresBase::Deserialiser(IFormatter* AFormateur)
{
    // A different name means the stream is not where it should be, so reading stops here rather
    // than take other bytes for parameters. Case is ignored.
    if (AFormateur->LireString().compare(FNom, Qt::CaseInsensitive) != 0)
        throw EExceptionLectureFichier(LoadResString(SNomParametresBaseIncorrect));
}

void TNetParametresBase::EnregistrerModification(TParametresBase*, int32_t ANumero, const QList<RefPtr<ICustomParametre>>& AValeurs,
                                                 int32_t, bool AFlag)
{
    // A base that does not offer this interface records nothing, and no error is raised.
    if (const auto g = Interroger<IGestionNetModifParametreBase>(static_cast<IInfosNetBase*>(FNetBase)))
        g->EnregistrerModificationParametre(FNom, ANumero, AValeurs, AFlag);
}

// More than a question: when the answer is yes, the base's notifier is told of a modification.
// That is skipped while the content is being read, since loading values is not a change by the
// user.
bool TNetParametresBase::PeutModifier()
{
    if (!FNetBase) return true;
    const bool verrouillee = FNetBase->EstVerrouillee();
    if (!verrouillee && (FNetBase->GetEtats() & (1u << EtatsNetBase::LectureContenu)) == 0)
        if (const auto n = Interroger<INotificateurModificationsNetBase>(FNetBase->Notificateur())) n->Modifie();
    return !verrouillee;
}

int32_t TNetParametresBase::GetGenreBase()
{
    return FNetBase ? FNetBase->GetValeurGenre() : 0;
}

QString TNetParametresBase::GetNomFichierBase()
{
    return FNetBase ? FNetBase->GetNomFichier() : QString();
}

bool TNetParametresBase::GetIndicateurBase()
{
    return FNetBase && FNetBase->EstChargee();
}

// ---- TDictionnaireNetParametresBase

TDictionnaireNetParametresBase::~TDictionnaireNetParametresBase()
{
    for (TNetParametresBase* o : std::as_const(FObjets)) FreeObject(o);
}

// Takes ownership of AObjet even when it fails: a duplicate is freed before the exception, so the
// caller must not use or free it afterwards.
void TDictionnaireNetParametresBase::AjouterNetParametresBase(TNetParametresBase* AObjet)
{
    if (FObjets.contains(AObjet->Nom())) {
        // Copied first, because the message needs the name after the object is gone.
        const QString nom = AObjet->Nom();
        FreeObject(AObjet);
        throw Exception(Format(LoadResString(SParametresBaseEnDouble), {nom}));
    }
    FObjets.insert(AObjet->Nom(), AObjet);
}

// ---- TNetDonneeParametresBase

TNetDonneeParametresBase::TNetDonneeParametresBase(TNetBase* ANetBase) : inherited(ANetBase, NomDonnee) {}

void TNetDonneeParametresBase::AjouterNetParametresBase(TNetParametresBase* AObjet)
{
    if (AObjet) FDictionnaire.AjouterNetParametresBase(AObjet);
}

RefPtr<IResultat> TNetDonneeParametresBase::ExecuterCommande(TCommandeModification* ACommande)
{
    auto* c = dynamic_cast<TCommandeModificationParametreBase*>(ACommande);
    // A null command also lands here, with an empty class name in the message.
    if (!c) throw Exception(Format(LoadResString(STranstypageInvalide), {ACommande ? ACommande->ClassName() : QString()}));
    // A command naming a set that is not registered, or whose wrapper has no parameters, is
    // skipped without error, so the commands after it can still be executed.
    if (TNetParametresBase* o = FDictionnaire.GetParametre(c->FNomParametres); o && o->Parametres())
        o->Parametres()->AppliquerParametre(c->FNumero, c->FParametres);
    return {};
}

// ---- TNetDonneeNotification

TNetDonneeNotification::TNetDonneeNotification(TNetBase* ANetBase)
    : inherited(ANetBase, NomDonnee), FBaseXi(ANetBase ? ANetBase->BaseXi() : nullptr)
{
}

RefPtr<IResultat> TNetDonneeNotification::ExecuterCommande(TCommandeModification* ACommande)
{
    auto* c = dynamic_cast<TCommandeNotification*>(ACommande);
    if (!c) throw Exception(Format(LoadResString(STranstypageInvalide), {ACommande ? ACommande->ClassName() : QString()}));
    // Without a BaseXi the command is still delivered, with a null interlocutor.
    c->Delivrer(FBaseXi ? FBaseXi->Interlocuteur() : nullptr);
    return {};
}
