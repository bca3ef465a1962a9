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

class IXMLFieldType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{41C37BDC-86D6-467B-A79A-C30F7385F43C}");
    using Base = IXMLNodeItem;
    virtual std::string GetName() = 0;
    virtual std::string GetSort() = 0;
    virtual std::string GetReserve() = 0;
    virtual std::string GetTable() = 0;
    virtual std::string GetDatatype() = 0;
    virtual int GetLength() = 0;
    virtual std::string GetAllownull() = 0;
    virtual std::string GetDefault() = 0;
    virtual std::string GetComment() = 0;
    virtual std::string GetFieldname() = 0;
    virtual int GetValue() = 0;
    virtual std::string GetWhere() = 0;
    virtual void SetName(const std::string& v) = 0;
    virtual void SetSort(const std::string& v) = 0;
    virtual void SetReserve(const std::string& v) = 0;
    virtual void SetTable(const std::string& v) = 0;
    virtual void SetDatatype(const std::string& v) = 0;
    virtual void SetLength(int v) = 0;
    virtual void SetAllownull(const std::string& v) = 0;
    virtual void SetDefault(const std::string& v) = 0;
    virtual void SetComment(const std::string& v) = 0;
    virtual void SetFieldname(const std::string& v) = 0;
    virtual void SetValue(int v) = 0;
    virtual void SetWhere(const std::string& v) = 0;
};

class IXMLFielddefType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{266180BC-714B-4462-B12C-6A255AB6413E}");
    using Base = IXMLNodeItem;
    virtual std::string GetName() = 0;
    virtual std::string GetDisplay() = 0;
    virtual std::string GetDatatype() = 0;
    virtual int GetLength() = 0;
    virtual std::string GetAllownull() = 0;
    virtual std::string GetDefault() = 0;
    virtual std::string GetComment() = 0;
    virtual std::string GetReserve() = 0;
    virtual void SetName(const std::string& v) = 0;
    virtual void SetDisplay(const std::string& v) = 0;
    virtual void SetDatatype(const std::string& v) = 0;
    virtual void SetLength(int v) = 0;
    virtual void SetAllownull(const std::string& v) = 0;
    virtual void SetDefault(const std::string& v) = 0;
    virtual void SetComment(const std::string& v) = 0;
    virtual void SetReserve(const std::string& v) = 0;
};

class IXMLFielddefsType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{F827E0DA-431C-4750-87FD-27BD0E43BC59}");
    using Base = IXMLNodeList;
    virtual Ref<IXMLFielddefType> GetItem(int index) = 0;
    virtual Ref<IXMLFielddefType> Add() = 0;
    virtual Ref<IXMLFielddefType> Insert(int index) = 0;
};

class IXMLPrimarykeyType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{4BB3B843-A11D-4530-81C0-3AE02E054A89}");
    using Base = IXMLNodeList;
    virtual std::string GetName() = 0;
    virtual Ref<IXMLFieldType> GetItem(int index) = 0;
    virtual void SetName(const std::string& v) = 0;
    virtual Ref<IXMLFieldType> Add() = 0;
    virtual Ref<IXMLFieldType> Insert(int index) = 0;
};

class IXMLTableType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{349D4350-1EC2-4E03-9E95-0854D9D09DB9}");
    using Base = IXMLNodeItem;
    virtual std::string GetType() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDisplay() = 0;
    virtual Ref<IXMLFielddefsType> GetFielddefs() = 0;
    virtual Ref<IXMLPrimarykeyType> GetPrimarykey() = 0;
    virtual void SetType(const std::string& v) = 0;
    virtual void SetName(const std::string& v) = 0;
    virtual void SetDisplay(const std::string& v) = 0;
};

class IXMLTableUpgradeType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{4D5062B6-669A-4E05-BF55-5C713245AAFE}");
    using Base = IXMLNodeList;
    virtual Ref<IXMLTableType> GetItem(int index) = 0;
    virtual Ref<IXMLTableType> Add() = 0;
    virtual Ref<IXMLTableType> Insert(int index) = 0;
};

class IXMLFieldADDType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{EE8D8BC4-3066-40D5-AB2C-DEA37CD494C4}");
    using Base = IXMLNodeList;
    virtual Ref<IXMLFieldType> GetItem(int index) = 0;
    virtual Ref<IXMLFieldType> Add() = 0;
    virtual Ref<IXMLFieldType> Insert(int index) = 0;
};

class IXMLSqlType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{2748D75B-7385-44F6-8590-EB98A5B199A1}");
    using Base = IXMLNodeItem;
    virtual std::string GetValue() = 0;
    virtual void SetValue(const std::string& v) = 0;
};

class IXMLValueInsertType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{15FB371A-6E08-48C6-8E7E-4DBDDA23F911}");
    using Base = IXMLNodeList;
    virtual Ref<IXMLSqlType> GetItem(int index) = 0;
    virtual Ref<IXMLSqlType> Add() = 0;
    virtual Ref<IXMLSqlType> Insert(int index) = 0;
};

class IXMLFieldUpgradeType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{00A87C45-087B-4F2B-A102-77A688480363}");
    using Base = IXMLNodeList;
    virtual Ref<IXMLFieldType> GetItem(int index) = 0;
    virtual Ref<IXMLFieldType> Add() = 0;
    virtual Ref<IXMLFieldType> Insert(int index) = 0;
};

class IXMLSchemaLiftType : public virtual IXMLNodeItem {
  public:
    KWO_INTERFACE("{DE822C54-672E-49EB-841A-981F1A42FD09}");
    using Base = IXMLNodeItem;
    virtual std::string GetVersion() = 0;
    virtual Ref<IXMLTableUpgradeType> GetTableUpgrade() = 0;
    virtual Ref<IXMLFieldADDType> GetFieldADD() = 0;
    virtual Ref<IXMLValueInsertType> GetValueInsert() = 0;
    virtual Ref<IXMLFieldUpgradeType> GetFieldUpgrade() = 0;
    virtual void SetVersion(const std::string& v) = 0;
};

class IXMLUpgradeInfoType : public virtual IXMLNodeList {
  public:
    KWO_INTERFACE("{71ED8699-ABCD-4BED-B2B6-122DAE3DDC33}");
    using Base = IXMLNodeList;
    virtual Ref<IXMLSchemaLiftType> GetItem(int index) = 0;
    virtual Ref<IXMLSchemaLiftType> Add() = 0;
    virtual Ref<IXMLSchemaLiftType> Insert(int index) = 0;
};

// Loads and parses the file. The document may be UTF-8 or UTF-16 (with its mark), or GBK when its
// declaration says so. Throws UpgradeFileError when the file cannot be read or parsed or when its root
// is not UpgradeInfo.
Ref<IXMLUpgradeInfoType> LoadUpgradeInfo(const std::string& fileName);
// The same from a document text already in memory (its bytes as in a file).
Ref<IXMLUpgradeInfoType> ParseUpgradeInfo(const std::string& bytes, const std::string& sourceName);

}  // namespace kwo
