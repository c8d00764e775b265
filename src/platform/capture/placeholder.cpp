namespace placeholder_platform_capture {}
