#pragma once
// The option set of an option record: the record's one declaration (VW_RECORD_OPTIONS) is
// walked once to list its options (nested records included, their names prefixed with the
// record field's name and "."), and BindOptions binds each by its type. The set binds either
// the process-wide record of its family or a record of its own.
//
// Secret options (DeclOptionSecrete) are never bound: they stay out of files and exchanges and
// are read from the user's settings when the process-wide set is loaded at start-up.
#include "serialisation/options/DeclarationOptions.h"
#include "serialisation/optionsets/OptionsWrapper.h"

struct TypeInfoOpt
{
    QString Name;      // dotted, case as declared
    QString Descr;
    int32_t Offset;    // in the record
    int32_t Taille;    // a set: its storage, rounded as sets are
    const TTypeInfo* TypeInf;
    TypeGenreOption Genre = TypeGenreOption::goStandard;
    bool Secrete = false;
};

namespace DetailOptions {
// The options of a record declaration, in declaration order.
QList<TypeInfoOpt> ParcourirOptions(const TDeclarationOptions& ADeclaration);
// Each option bound by its type between the record at AValeurs and the defaults at ADefauts.
void LierOptions(TOptionsWrapper& AJeu, const QList<TypeInfoOpt>& AOpts, void* AValeurs, const void* ADefauts,
                 TypeModeLiaison AMode);
// The secret options of the set from the user's settings (empty when not set).
void LireSecrets(const QString& ANomOptions, const QList<TypeInfoOpt>& AOpts, void* AValeurs);
// Where the user's settings keep the secrets of a set.
QString CleReglagesSecrets(const QString& ANomOptions);
} // namespace DetailOptions

template <typename T>
class TOptionsWrapperRTTI : public TOptionsWrapper
{
    VW_CLASSE_INTERMEDIAIRE(TOptionsWrapperRTTI)
public:
    TOptionsWrapperRTTI(T* AAddrGlobale, const T& ADefauts)
        : FAddrGlobale(AAddrGlobale), FOptionsDef(ADefauts),
          FOpts(DetailOptions::ParcourirOptions(TTraitsOptions<T>::Declaration()))
    {
        FNomOptions = TTraitsOptions<T>::Declaration().Nom;
    }

    void BindOptions(TypeModeLiaison AMode) override
    {
        DetailOptions::LierOptions(*this, FOpts, FAddrGlobale, &FOptionsDef, AMode);
    }

    // The secrets first: a file set aside does not keep them from their settings.
    void ChargerAuDemarrage() override
    {
        DetailOptions::LireSecrets(FNomOptions, FOpts, FAddrGlobale);
        TOptionsWrapper::ChargerAuDemarrage();
    }

    T* FAddrGlobale;
    T FOptionsDef;
    QList<TypeInfoOpt> FOpts;
};
