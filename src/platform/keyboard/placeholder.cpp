namespace placeholder_platform_keyboard {}
