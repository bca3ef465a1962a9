#pragma once
// In-cell editors that edit one named property of a business object: the typed editor's text goes into
// the cell, and, when it differs from the property's text, into the property too.
//
//   grid.Events().OnCreateEditor = [&](IInterface* row, TVSTColumn& c, int) -> TPropertyEditLink* {
//       return new TCurrencyEditLink(Query<IBusinessObject>(row).get(), 2, c.PropName);
//   };

#include <QStringList>

#include "framework/module/BusinessObject.h"
#include "ui/kit/GdiCanvas.h"
#include "ui/views/PropertyEditLink.h"

namespace kwo::ui {

class TPropertyEditLinkEx : public TPropertyEditLink {
    Q_OBJECT
  public:
    using TPropertyEditLink::TPropertyEditLink;
    // After a value was written into the property.
    virtual int AfterSetValue(int) { return -1; }

  protected:
    // The property's text; empty without object or such a property.
    static QString PropText(IBusinessObject* object, const QString& propName);
    // When |text| differs from |before| (the property's text as the edit began; case counts): writes it,
    // empties the dependent property, calls AfterSetValue and repaints the cell. The cell's own write
    // may have gone to the same property: then an unchanged value is put back. A failure is not passed on.
    void WriteProperty(IBusinessObject* object, const QString& propName, const QString& before,
                       const QString& text, const QString& dependentProp, QWidget* editor) const;
};

// A text box (editor kind 0) over the property.
class TEditLink : public TPropertyEditLinkEx {
    Q_OBJECT
  public:
    TEditLink(IBusinessObject* object, const QString& propName, QObject* parent = nullptr);

    IBusinessObject* Object() const { return object_.get(); }
    QString PropName() const { return propName_; }

    static constexpr TColor kBorderColor = 0x0099FF;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    Ref<IBusinessObject> object_;
    QString propName_;
};

// An amount box with a number of decimals; a cell text that is no number starts at 0.
class TCurrencyEditLink : public TEditLink {
    Q_OBJECT
  public:
    TCurrencyEditLink(IBusinessObject* object, int decimals, const QString& propName,
                      QObject* parent = nullptr);

    int Decimals() const { return decimals_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  private:
    int decimals_;
};

// A drop-down list (editor kind 3) whose entries show display texts and stand for values; choosing one
// stores its value and empties a dependent property.
class TComboBoxEditLink : public TPropertyEditLinkEx {
    Q_OBJECT
  public:
    // Both lists one entry a line, entry i of one belonging to entry i of the other. With |addEntry|
    // "－请选择－" comes first and stands for an empty value.
    TComboBoxEditLink(IBusinessObject* object, const QString& propName, const QString& dependentProp,
                      const QString& valueList, const QString& displayList, bool addEntry,
                      QObject* parent = nullptr);

    static inline const QString kChooseEntry = QStringLiteral("－请选择－");

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    Ref<IBusinessObject> object_;
    QString propName_;
    QString dependentProp_;
    QStringList values_;
    QStringList displays_;
    bool addEntry_;
};

}  // namespace kwo::ui
