#pragma once

// The template pages ("/TemplateMain", "/TemplateEdit") are part of developer builds only
// (the CMake option TALLORA_DEVELOPER_PAGES, on in the test build); elsewhere their routes
// do not exist and open "页面不存在".

namespace tallora {

bool developerPagesBuilt();

}  // namespace tallora
