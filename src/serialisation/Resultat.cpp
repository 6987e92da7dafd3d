#include "serialisation/Resultat.h"
#include "core/Exception.h"
#include <QDebug>

VW_RESOURCESTRING(SInterfaceResultatNonSupportee, "Interface non supportée");

namespace {

void AjouterDescendants(IResultat* AResultat, IResultats& ATous)
{
    for (const RefPtr<IResultat>& r : AResultat->GetSousResultats()) {
        ATous.append(r);
        AjouterDescendants(r.Get(), ATous);
    }
}

void AjouterFille(IResultat* AFille, RefPtr<IErreur>& AErreur, const QString& AMessage)
{
    if (!AErreur) AErreur = RefPtr<IErreur>(NewObject<TErreur>(AMessage));
    AErreur->AjouterSousResultat(AFille);
}

} // namespace

TResultat::~TResultat() = default;

IResultats TResultat::GetTousSousResultats()
{
    IResultats tous;
    AjouterDescendants(this, tous);
    return tous;
}

std::unique_ptr<EResultat> TResultat::CreerException()
{
    if (EstAnnulation()) return std::make_unique<EResultatAnnulation>(this);
    return std::make_unique<EResultat>(this);
}

void TResultat::AjouterSousResultat(IResultat* ASousResultat)
{
    if (ASousResultat) FSousResultats.append(RefPtr<IResultat>(ASousResultat));
}

void TResultat::AjouterA(IResultat* AParent)
{
    if (AParent) AParent->AjouterSousResultat(this);
}

void TResultat::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(int32_t(FSousResultats.size()));
    for (const RefPtr<IResultat>& r : FSousResultats) AFormateur->SerialiserInterface(r.Get(), AFormat);
}

void TResultat::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    // each sub-result takes at least the length of its class name
    const int32_t n = LireNombreElements(AFormateur, 4);
    for (int32_t i = 0; i < n; ++i) {
        const RefPtr<IInterface> o = AFormateur->DeserialiserInterface(AFormat);
        if (const auto r = Interroger<IResultat>(o)) AjouterSousResultat(r.Get());
    }
}

void TErreur_::AjouterDansErreur(RefPtr<IErreur>& AErreur, const QString& AMessage)
{
    AjouterFille(this, AErreur, AMessage);
}

void TErreur::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FMessage);
}

void TErreur::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FMessage = AFormateur->LireString();
}

EResultat::EResultat(IResultat* AResultat) : FResultat(AResultat)
{
    if (FResultat) SetMessage(FResultat->GetMessage());
}

void EResultat::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->SerialiserInterface(FResultat.Get(), AFormat);
}

void EResultat::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FResultat = Interroger<IResultat>(AFormateur->DeserialiserInterface(AFormat));
    if (FResultat) SetMessage(FResultat->GetMessage());
}

void AjouterErreurFille(IInterface* AFille, RefPtr<IErreur>& AErreur, const QString& AMessage)
{
    if (!AFille) return;
    const auto r = Interroger<IResultat>(AFille);
    if (!r) throw EIntfCastError(LoadResString(SInterfaceResultatNonSupportee));
    AjouterFille(r.Get(), AErreur, AMessage);
}

void AjouterErreurFilleFmt(IInterface* AFille, RefPtr<IErreur>& AErreur, const QString& AFormat,
                           std::initializer_list<FormatArg> AArguments)
{
    if (!AFille) return;
    const auto r = Interroger<IResultat>(AFille);
    if (!r) throw EIntfCastError(LoadResString(SInterfaceResultatNonSupportee));
    AjouterResultatFilleFmt(r.Get(), AErreur, AFormat, AArguments);
}

void AjouterResultatFille(IResultat* AFille, RefPtr<IErreur>& AErreur, const QString& AMessage)
{
    if (AFille) AjouterFille(AFille, AErreur, AMessage);
}

void AjouterResultatFilleFmt(IResultat* AFille, RefPtr<IErreur>& AErreur, const QString& AFormat,
                             std::initializer_list<FormatArg> AArguments)
{
    if (!AFille) return;
    // the message is built only when a new error is made
    if (!AErreur) AErreur = RefPtr<IErreur>(NewObject<TErreur>(Format(AFormat, AArguments)));
    AErreur->AjouterSousResultat(AFille);
}

QString MessageCompletResultat(IResultat* AResultat, bool AAvecTitres, const QString& ASeparateur)
{
    QString r = AResultat->GetMessage();
    for (const RefPtr<IResultat>& s : AResultat->GetTousSousResultats()) {
        r += ASeparateur;
        if (AAvecTitres)
            if (const auto t = Interroger<IResultatAvecTitre>(s)) r += t->GetTitre() + QStringLiteral("\r\n");
        r += s->GetMessage();
    }
    return r;
}

void TracerDebug(const QString& ATexte)
{
    qDebug().noquote() << ATexte;
}

void TracerDebugFmt(const QString& AFormat, std::initializer_list<FormatArg> AArguments)
{
    TracerDebug(Format(AFormat, AArguments));
}
