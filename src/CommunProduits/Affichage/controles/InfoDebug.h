#pragma once
// What a control tells the developer tools about itself (HTML snippets by kind) and the
// commands it offers them.
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/Interface.h"
#include "core/Methode.h"
#include "core/TypeInfo.h"

#include <QList>
#include <QString>
#include <map>
#include <memory>

class QObject;
class TObject;

VW_ENUM(TypeDebugGenerique, uint8_t, dgErreur, dgRecommande, dgInfosColonnes, dgInfosMenu, dgInfos);

// One HTML snippet per kind, in the order of the kinds.
class TypeDicoDebug
{
public:
    // A second value of a kind is appended after "<br>".
    void AppendOrSetValueDbg(TypeDebugGenerique ADbg, const QString& AValue);
    // Appends every entry of ANew, then frees it; a nil ANew changes nothing.
    void MergeAndFreeDico(std::unique_ptr<TypeDicoDebug>& ANew);

    bool Contient(TypeDebugGenerique ADbg) const { return FValeurs.count(ADbg) != 0; }
    // Empty when the kind has nothing.
    QString Valeur(TypeDebugGenerique ADbg) const;
    const std::map<TypeDebugGenerique, QString>& Valeurs() const { return FValeurs; }

private:
    std::map<TypeDebugGenerique, QString> FValeurs;
};

struct TDbgCommand
{
    using TCmdProc = TMethode<void(const TDbgCommand& ACmd)>;

    QString      Name;              // the label the tool shows
    TCmdProc     Execute;
    TMethode<void(QObject*)> Event; // a notify event with its sender; left empty by AddCommand
    int32_t      Tag = 0;
    TObject*     Data = nullptr;    // not owned
};

class TDbgCommandList : public QList<TDbgCommand>
{
public:
    void AddCommand(const QString& AName, TDbgCommand::TCmdProc AExecute, int32_t ATag, TObject* AData);
};

struct IInfoDebug : virtual IInterface
{
    VW_INTERFACE(IInfoDebug, "{F5184480-4CA9-4F10-9080-C198C66A1602}")
    // The caller owns the dictionary.
    virtual std::unique_ptr<TypeDicoDebug> GetInfosDebug() = 0;
};

struct ICommandesDebug : virtual IInterface
{
    VW_INTERFACE(ICommandesDebug, "{D1C61374-9EB3-4179-8008-1CEA370231E3}")
    virtual TDbgCommandList GetCommandesDebug() = 0;
};

// "(left,top) (right,bottom)".
QString RectVersTexteDebug(const TRect& ARect);
// The text in a red bold block.
QString ErreurVersHTMLDebug(const QString& ATexte);
