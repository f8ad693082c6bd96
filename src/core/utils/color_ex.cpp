/*
 * Reads the queue colours from the preferences and falls back when a stored text is missing or
 * unusable. stateColors() is the fixed table; stateBackground() and stateText() take one of its
 * rows, look up the preference by state name and parse it with getColorWithRgbList().
 */
#include "core/utils/color_ex.h"

#include "core/entity/json.h"
#include "core/utils/prefs/home_prefs.h"

namespace tallora::ColorEx {

quint32 getColorWithRgbList(const std::optional<QString>& text, quint32 fallback) {
  if (!text) return fallback;
  const Json j = parseJsonLenient(text->toStdString());
  if (!j.is_array() || j.size() != 3) return fallback;
  // Starts opaque and fills red, green and blue from the top: "[255, 128, 0]" gives 0xFFFF8000.
  // The size check above keeps the shift from being used below 0.
  quint32 argb = 0xFF000000u;
  int shift = 16;
  for (const Json& c : j) {
    if (!c.is_number_integer()) return fallback;
    const auto v = c.get<qint64>();
    if (v < 0 || v > 255) return fallback;
    argb |= static_cast<quint32>(v) << shift;
    shift -= 8;
  }
  return argb;
}

// The state names are lookup keys into Prefs::queueColor and Prefs::queueTextColor, so a name
// changed here must change there too.
const QList<StateColor>& stateColors() {
  static const QList<StateColor> states = {
      {"emp_at_work", "员工上班中", 0xFF08272D},
      {"emp_at_work_reave", "员工上班中但处于停排或者请假状态", 0xFF241127},
      {"emp_at_leave", "员工休息中", 0xFFF44336},
      {"room_in_relax_bg", "床位处于空闲状态", 0xFF0E2713},
      {"room_in_reserve_bg", "床位处于预留状态", 0xFF000000},
      {"room_in_queue_bg", "床位中有工单等待安排技师上钟", 0xFF28050E},
      {"room_in_service_bg", "床位中有工单正在进行服务", 0xFFF44336},
      {"room_orders_completed_bg", "床位中有工单已完成等待结账", 0xFF111B71},
  };
  return states;
}

quint32 stateBackground(const StateColor& state) {
  return getColorWithRgbList(SpUtil::find(Prefs::queueColor.at(QString::fromUtf8(state.state))), state.fallback);
}

std::optional<quint32> stateText(const StateColor& state) {
  const auto text = SpUtil::find(Prefs::queueTextColor.at(QString::fromUtf8(state.state)));
  // Alpha 0 never comes out of a valid text, so it marks one that is not a colour.
  const quint32 argb = getColorWithRgbList(text, 0);
  // Black is kept: "[0, 0, 0]" gives 0xFF000000, not 0.
  if (argb == 0) return std::nullopt;
  return argb;
}

}  // namespace tallora::ColorEx
