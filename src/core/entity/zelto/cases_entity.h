#pragma once

// A customer's case record (health record) and the log of changes to it.

#include <QList>
#include <utility>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct CasesEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CasesEntity)
  OptionalText serial;  // the customer's card number
  OptionalText name;
  OptionalText phone;
  std::optional<bool> sex;       // true male
  std::optional<qint64> age;
  OptionalText nation;
  OptionalText job;
  std::optional<bool> marriage;  // true UNmarried
  std::optional<qint64> diseaseDate;
  std::optional<bool> heredity;
  std::optional<qint64> cdate;   // date of the visit
  OptionalText chiefComplaint;
  OptionalText preliminaryDiagnosis;
  OptionalText treatmentPrinciple;
  OptionalText presentIllnessHistory;
  OptionalText pastHistory;
  OptionalText treatmentPlan;
  OptionalText revisitComment;
  OptionalText prescription;
  OptionalText detailedCondition;
  OptionalText doctorComment;
  OptionalText creator;
  OptionalText modifier;
  std::optional<qint64> mdate;

  // The card number and the phone as the session's rights show them.
  QString cardText() const;
  QString phoneText() const;
  QString sexText() const;       // "男", "女" or none
  QString marriageText() const;  // "未婚", "已婚" or none
  // The ten sections in their fixed order, label and text.
  QList<std::pair<QString, QString>> findDetailContents() const;
  QString getItem() const override;
  QString getDescription() const override;
};

struct CasesLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CasesLogEntity)
  std::optional<qint64> caseId;
  OptionalText operator_;
  std::optional<qint64> operatorId;
  std::optional<qint64> cdate;
  OptionalText content;
  qint64 type = 0;  // 0 create, 1 change, 2 delete, 3 import, 4 export

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
