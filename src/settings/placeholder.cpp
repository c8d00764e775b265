namespace placeholder_settings {}
