#pragma once
// Typed read layer over an upgrade file:
//
//   UpgradeInfo
//     SchemaLift Version=..                  one per version step
//       TableUpgrade / table type name display
//         fielddefs / fielddef name display datatype length allownull default comment reserve
//         primarykey name / field name Sort reserve
//       FieldADD / field name table datatype length allownull default reserve
//       ValueInsert / sql value
//       FieldUpgrade / field table Fieldname Value where
//
// Every value is an attribute. Element and attribute names match exactly by local name. An absent
// child element reads as an empty one (it is added to the document in memory, which is never saved);
// an absent text attribute reads as "". The integer attributes `length` and `Value` throw
// UpgradeFileError when they do not hold a decimal integer. Accessors keep the document alive.

#include <stdexcept>
#include <string>

#include "framework/core/Interface.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class UpgradeFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IXMLNodeItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{BCEEEBB0-DCD3-489D-B281-711FDABD6CBA}");
    virtual std::string GetNodeName() = 0;
    // Identity of the element in its document (two accessors of one element answer the same).
    virtual const void* GetNodeHandle() = 0;
};

// An element whose children of one name are its items.
class IXMLNodeList : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{AB4BAF5A-3563-4757-A837-EB9553F319AF}");
    using Base = IXMLNodeItem;
    virtual int GetCount() = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    // Removes the item; its former position, or -1 when it is no item of this list.
    virtual int Remove(IXMLNodeItem* item) = 0;
};

class IXMLFieldType;
class IXMLFielddefType;
class IXMLSchemaLiftType;
class IXMLSqlType;
class IXMLTableType;

// An element whose children of one name are items of the interface Item.
template <class Item>
class IXMLItemList : public virtual IXMLNodeList {
  public:
    using Base = IXMLNodeList;
    virtual Ref<Item> GetItem(int index) = 0;
    virtual Ref<Item> Add() = 0;
    virtual Ref<Item> Insert(int index) = 0;
};

// The attributes of each element, as (name, kind, attribute) entries of RecordFields.h: the interfaces
// declare Get/Set of each and the accessors read and write the attribute of that name.
// What a column is, alike in a field to change and a table's field definition.
#define KWO_XML_COLUMN_ATTRS(X)     \
    X(Datatype, TEXT, "datatype")   \
    X(Length, INT, "length")        \
    X(Allownull, TEXT, "allownull") \
    X(Default, TEXT, "default")     \
    X(Comment, TEXT, "comment")

#define KWO_XML_FIELD_ATTRS(X)      \
    X(Name, TEXT, "name")           \
    X(Sort, TEXT, "Sort")           \
    X(Reserve, TEXT, "reserve")     \
    X(Table, TEXT, "table")         \
    KWO_XML_COLUMN_ATTRS(X)         \
    X(Fieldname, TEXT, "Fieldname") \
    X(Value, INT, "Value")          \
    X(Where, TEXT, "where")

#define KWO_XML_FIELDDEF_ATTRS(X) \
    X(Name, TEXT, "name")         \
    X(Display, TEXT, "display")   \
    KWO_XML_COLUMN_ATTRS(X)       \
    X(Reserve, TEXT, "reserve")

#define KWO_XML_PRIMARYKEY_ATTRS(X) X(Name, TEXT, "name")
#define KWO_XML_TABLE_ATTRS(X) X(Type, TEXT, "type") X(Name, TEXT, "name") X(Display, TEXT, "display")
#define KWO_XML_SQL_ATTRS(X) X(Value, TEXT, "value")
#define KWO_XML_SCHEMALIFT_ATTRS(X) X(Version, TEXT, "Version")

// An element's interface of its own identity with the attributes of its list.
#define KWO_XML_ITEM_INTERFACE(NAME, ATTRS, GUID) \
    class NAME : public virtual IXMLNodeItem {    \
      public:                                     \
        KWO_INTERFACE(GUID);                      \
        using Base = IXMLNodeItem;                \
        ATTRS(KWO_FIELD_ABSTRACT)                 \
    }

// A list interface of its own identity over items of one interface.
#define KWO_XML_LIST_INTERFACE(NAME, ITEM, GUID)     \
    class NAME : public virtual IXMLItemList<ITEM> { \
      public:                                        \
        KWO_INTERFACE(GUID);                         \
        using Base = IXMLItemList<ITEM>;             \
    }

KWO_XML_ITEM_INTERFACE(IXMLFieldType, KWO_XML_FIELD_ATTRS, "{41C37BDC-86D6-467B-A79A-C30F7385F43C}");

KWO_XML_ITEM_INTERFACE(IXMLFielddefType, KWO_XML_FIELDDEF_ATTRS, "{266180BC-714B-4462-B12C-6A255AB6413E}");

KWO_XML_LIST_INTERFACE(IXMLFielddefsType, IXMLFielddefType, "{F827E0DA-431C-4750-87FD-27BD0E43BC59}");

class IXMLPrimarykeyType : public virtual IXMLItemList<IXMLFieldType> {
  public:
    KWO_INTERFACE("{4BB3B843-A11D-4530-81C0-3AE02E054A89}");
    using Base = IXMLItemList<IXMLFieldType>;
    KWO_XML_PRIMARYKEY_ATTRS(KWO_FIELD_ABSTRACT)
};

class IXMLTableType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{349D4350-1EC2-4E03-9E95-0854D9D09DB9}");
    using Base = IXMLNodeItem;
    KWO_XML_TABLE_ATTRS(KWO_FIELD_ABSTRACT)
    virtual Ref<IXMLFielddefsType> GetFielddefs() = 0;
    virtual Ref<IXMLPrimarykeyType> GetPrimarykey() = 0;
};

KWO_XML_LIST_INTERFACE(IXMLTableUpgradeType, IXMLTableType, "{4D5062B6-669A-4E05-BF55-5C713245AAFE}");
KWO_XML_LIST_INTERFACE(IXMLFieldADDType, IXMLFieldType, "{EE8D8BC4-3066-40D5-AB2C-DEA37CD494C4}");

KWO_XML_ITEM_INTERFACE(IXMLSqlType, KWO_XML_SQL_ATTRS, "{2748D75B-7385-44F6-8590-EB98A5B199A1}");

KWO_XML_LIST_INTERFACE(IXMLValueInsertType, IXMLSqlType, "{15FB371A-6E08-48C6-8E7E-4DBDDA23F911}");
KWO_XML_LIST_INTERFACE(IXMLFieldUpgradeType, IXMLFieldType, "{00A87C45-087B-4F2B-A102-77A688480363}");

class IXMLSchemaLiftType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{DE822C54-672E-49EB-841A-981F1A42FD09}");
    using Base = IXMLNodeItem;
    KWO_XML_SCHEMALIFT_ATTRS(KWO_FIELD_ABSTRACT)
    virtual Ref<IXMLTableUpgradeType> GetTableUpgrade() = 0;
    virtual Ref<IXMLFieldADDType> GetFieldADD() = 0;
    virtual Ref<IXMLValueInsertType> GetValueInsert() = 0;
    virtual Ref<IXMLFieldUpgradeType> GetFieldUpgrade() = 0;
};

KWO_XML_LIST_INTERFACE(IXMLUpgradeInfoType, IXMLSchemaLiftType, "{71ED8699-ABCD-4BED-B2B6-122DAE3DDC33}");

// Loads and parses the file. The document may be UTF-8 or UTF-16 (with its mark), or GBK when its
// declaration says so. Throws UpgradeFileError when the file cannot be read or parsed or when its root
// is not UpgradeInfo.
Ref<IXMLUpgradeInfoType> LoadUpgradeInfo(const std::string& fileName);
// The same from a document text already in memory (its bytes as in a file).
Ref<IXMLUpgradeInfoType> ParseUpgradeInfo(const std::string& bytes, const std::string& sourceName);

}  // namespace kwo
