#include "core/entity/zelto/cases_entity.h"

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

using C = CasesEntity;
using CaseLog = CasesLogEntity;

TALLORA_RECORD_CODEC(CasesEntity,
  c.field("item", &C::item)
   .field("id", &C::id)
   .field("serial", &C::serial)
   .field("name", &C::name)
   .field("phone", &C::phone)
   .field("sex", &C::sex)
   .field("age", &C::age)
   .field("nation", &C::nation)
   .field("job", &C::job)
   .field("marriage", &C::marriage)
   .field("diseaseDate", &C::diseaseDate)
   .field("heredity", &C::heredity)
   .field("cdate", &C::cdate)
   .field("chiefComplaint", &C::chiefComplaint)
   .field("preliminaryDiagnosis", &C::preliminaryDiagnosis)
   .field("treatmentPrinciple", &C::treatmentPrinciple)
   .field("presentIllnessHistory", &C::presentIllnessHistory)
   .field("pastHistory", &C::pastHistory)
   .field("treatmentPlan", &C::treatmentPlan)
   .field("revisitComment", &C::revisitComment)
   .field("prescription", &C::prescription)
   .field("detailedCondition", &C::detailedCondition)
   .field("doctorComment", &C::doctorComment)
   .field("creator", &C::creator)
   .field("modifier", &C::modifier)
   .field("mdate", &C::mdate);
)

TALLORA_RECORD_CODEC(CasesLogEntity,
  c.field("item", &CaseLog::item)
   .field("id", &CaseLog::id)
   .field("caseId", &CaseLog::caseId)
   .field("operator", &CaseLog::operator_)
   .field("operatorId", &CaseLog::operatorId)
   .field("cdate", &CaseLog::cdate)
   .field("content", &CaseLog::content)
   .field("type", &CaseLog::type);
)

namespace {

using recordText::orEmpty;
QString timeOf(const std::optional<qint64>& ms) { return ms ? intEx::toTime(*ms) : QString(); }
}  // namespace

QString CasesEntity::cardText() const { return DisplayMask::cardNumber(orEmpty(serial)); }
QString CasesEntity::phoneText() const { return DisplayMask::memberPhone(orEmpty(phone)); }

QString CasesEntity::sexText() const {
  if (!sex) return {};
  return *sex ? QStringLiteral("男") : QStringLiteral("女");
}

QString CasesEntity::marriageText() const {
  if (!marriage) return {};
  return *marriage ? QStringLiteral("未婚") : QStringLiteral("已婚");
}

QList<std::pair<QString, QString>> CasesEntity::findDetailContents() const {
  return {
      {QStringLiteral("主诉"), orEmpty(chiefComplaint)},
      {QStringLiteral("初步诊断"), orEmpty(preliminaryDiagnosis)},
      {QStringLiteral("治则"), orEmpty(treatmentPrinciple)},
      {QStringLiteral("现病史"), orEmpty(presentIllnessHistory)},
      {QStringLiteral("既往史"), orEmpty(pastHistory)},
      {QStringLiteral("治疗方案"), orEmpty(treatmentPlan)},
      {QStringLiteral("复诊批注"), orEmpty(revisitComment)},
      {QStringLiteral("处方"), orEmpty(prescription)},
      {QStringLiteral("详细病情"), orEmpty(detailedCondition)},
      {QStringLiteral("医生批注"), orEmpty(doctorComment)},
  };
}

QString CasesEntity::getItem() const {
  return orEmpty(name) + QStringLiteral("，卡号：") + cardText() + QStringLiteral("，手机号：") +
         phoneText();
}

QString CasesEntity::getDescription() const {
  QString out;
  if (sex) out += sexText() + QStringLiteral("，");
  if (age) out += QString::number(*age) + QStringLiteral("岁，");
  if (nation) out += *nation + QStringLiteral("，");
  if (job) out += *job + QStringLiteral("，");
  if (marriage) out += marriageText() + QStringLiteral("，");
  if (cdate) out += QStringLiteral("\n就诊日期：") + timeOf(cdate) + QStringLiteral("，");
  if (modifier)
    out += QStringLiteral("\n最后由") + *modifier + QStringLiteral("修改于") + timeOf(mdate) +
           QStringLiteral("，");
  out.chop(1);
  return out;
}

QString CasesLogEntity::getItem() const {
  switch (type) {
    case 1: return QStringLiteral("修改病历");
    case 2: return QStringLiteral("删除病历");
    case 3: return QStringLiteral("导入病历");
    case 4: return QStringLiteral("导出病历");
    default: return QStringLiteral("创建病历");
  }
}

QString CasesLogEntity::getDescription() const {
  return QStringLiteral("操作人：") + orEmpty(operator_) + QStringLiteral("，\n操作时间：") + timeOf(cdate) +
         QStringLiteral("，\n") + orEmpty(content);
}

}  // namespace tallora
